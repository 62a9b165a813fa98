#pragma once

#include <optional>

#include "engine/scene/component.h"

namespace engine {

struct Pose {
  Vec2 position;
  // Degrees, unbounded.
  float rotation = 0;

  static Pose Of(const Object& object) { return {object.Position(), object.Rotation()}; }
  bool operator==(const Pose&) const = default;
};

// An object's poses after the last two physics steps. The object holds the latest during the steps, and one in between
// for the rest of the frame, so that 50 steps a second look smooth at any frame rate and time scale.
class PoseHistory {
 public:
  Pose Latest() const { return latest; }
  void Record(Pose pose) { previous = std::exchange(latest, pose); }
  // Goes there with nothing in between.
  void JumpTo(Pose pose) { previous = latest = pose; }

  void StartFrom(const Object& object) { JumpTo(shown = readBack = Pose::Of(object)); }
  // The latest pose, with whatever others have changed on the object since it was shown; none when they have not.
  std::optional<Pose> TakeOutsideMove(const Object& object);
  // 0 shows the previous pose, 1 the latest.
  void Show(Object& object, float fraction);

 private:
  Pose previous;
  Pose latest;
  Pose shown;
  // What the object made of `shown`, after wrapping and rounding.
  Pose readBack;
};

// For an object without a body that is posed in OnPhysicsStep: draws it between steps, as bodies are drawn.
class SmoothMotion : public Component {
 private:
  friend class PhysicsWorld;

  void OnEnable() override;
  void OnDisable() override;

  PoseHistory poses;
};

}  // namespace engine
