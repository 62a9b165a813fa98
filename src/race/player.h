#pragma once

#include <string>

#include "engine/core/maths.h"

// A racer: the player's car or a recorded opponent. Modes compare racers through this alone.
class Player {
 public:
  virtual ~Player() = default;

  virtual std::string DisplayName() const = 0;
  virtual engine::Vec2 Position() const = 0;
  virtual bool IsLocalPlayer() const = 0;
  virtual bool ReachedFinishLine() const = 0;
  virtual float RecordingTime() const = 0;
  virtual void ShowName(const std::string& name) = 0;
};
