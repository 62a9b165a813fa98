#pragma once

#include "engine/content/assets.h"
#include "race/game_mode.h"

// The authored side of a mode, at "GameModes/" and the mode's name. Each kind adds a CreateManager.
class GameModeDescriptor : public engine::Asset {
 public:
  // Empty, and an error in the log, for a value that names no mode.
  static engine::Ref<GameModeDescriptor> Load(::GameMode mode);

  virtual ::GameMode GameMode() const = 0;
  virtual int OpponentCount() const = 0;
  virtual bool OnlineRequired() const = 0;
  int PlayerCount() const { return OpponentCount() + 1; }
};
