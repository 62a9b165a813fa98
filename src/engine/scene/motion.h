#pragma once

#include <optional>

#include "engine/core/curve.h"
#include "engine/scene/component.h"

namespace engine {

// An authored looping animation around the object's resting pose, to which it returns when disabled.
class Motion : public Component {
 public:
  static void Describe(Schema<Motion>& schema);

 private:
  void OnEnable() override;
  void OnFrame() override;
  void OnDisable() override { Pose(0, 0); }
  void Pose(float wave, float turn);

  float spin = 0;  // degrees a second
  float sway = 0;  // degrees to either side
  Vec2 bob;
  float pulse = 0;  // a fraction of the scale
  float period = 1.2f;
  float phase = 0;  // a fraction of the period
  bool gameTime = false;

  double start = 0;
  Vec2 restPosition;
  Vec2 restScale;
  float restRotation = 0;
};

// An authored arrival, played on real time whenever the object becomes active: it starts scaled and moved, and eases
// to its resting pose. It is out of sight during the delay.
class Entrance : public Component {
 public:
  static void Describe(Schema<Entrance>& schema);

 private:
  void OnEnable() override;
  void OnDisable() override;
  Routine Arrive();
  void Pose(float progress);

  float scale = 1;
  Vec2 offset;
  float delay = 0;
  float seconds = 0.28f;
  Ease ease = Ease::OutCubic;

  Vec2 restPosition;
  Vec2 restScale;
  std::optional<Vec2> posed;  // where the last pose put the object
  RoutineHandle arriving;
};

}  // namespace engine
