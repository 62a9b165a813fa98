/*
 * Shows an object between its last two recorded poses, and detects moves made by others by
 * comparing the object with what was read back after the last write.
 */
#include "engine/physics/smooth_motion.h"

#include "engine/content/schema.h"
#include "engine/physics/physics_world.h"

namespace engine {

std::optional<Pose> PoseHistory::TakeOutsideMove(const Object& object) {
  const Pose now = Pose::Of(object);
  if (now == readBack) return std::nullopt;
  Pose moved = latest;
  if (now.position != readBack.position) moved.position = now.position;
  // Adds only the difference, so whole turns survive: from 725 degrees, a turn to 10 gives 730.
  if (now.rotation != readBack.rotation) moved.rotation += DeltaAngle(latest.rotation, now.rotation);
  shown = readBack = now;
  return moved;
}

void PoseHistory::Show(Object& object, float fraction) {
  const Pose pose = fraction >= 1 ? latest
                                  : Pose{Lerp(previous.position, latest.position, fraction),
                                         Lerp(previous.rotation, latest.rotation, fraction)};
  if (pose == shown && Pose::Of(object) == readBack) return;
  object.SetPosition(pose.position);
  object.SetRotation(pose.rotation);
  shown = pose;
  // Read back, not copied from `pose`: rounding on the way through the object would otherwise pass
  // for an outside move.
  readBack = Pose::Of(object);
}

ENGINE_COMPONENT(SmoothMotion);

void SmoothMotion::OnEnable() {
  poses.StartFrom(Owner());
  PhysicsWorld::Get().smoothed.push_back(this);
}

void SmoothMotion::OnDisable() { std::erase(PhysicsWorld::Get().smoothed, this); }

}  // namespace engine
