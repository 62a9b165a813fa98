#pragma once

#include "engine/core/curve.h"
#include "engine/scene/component.h"

namespace engine {

// Eases something to a target on real time. A tween ends, without its `done`, when its object is deactivated; a new
// move or scaling replaces the object's last one.
class Tween : public Component {
 public:
  using Done = std::function<void()>;

  // To an anchored position.
  static RoutineHandle Move(Object& object, Vec2 target, float seconds, Ease ease, Done done = {});
  static RoutineHandle Scale(Object& object, Vec2 target, float seconds, Ease ease, Done done = {});
  // Calls `apply` every frame with the eased progress, from 0 to 1.
  static Routine Run(float seconds, Ease ease, std::function<void(float)> apply, Done done = {});

 private:
  RoutineHandle moving;
  RoutineHandle scaling;
};

}  // namespace engine
