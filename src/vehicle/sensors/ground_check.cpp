/*
 * Tracks what a wheel rests on and lifts a wheel that has sunk through the terrain. GroundCheck
 * sets the surface from its collisions and searches for lost ground at each physics step;
 * wheel_under_ground_detect does a simpler check when its trigger is entered.
 */
#include "vehicle/sensors/ground_check.h"

#include "engine/content/schema.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"

using namespace engine;

namespace {

constexpr float kRayLength = 1000;
constexpr Vec2 kSecondLook{0, 3};
constexpr Vec2 kAboveSurface{0, 1};
constexpr Vec2 kLift{0, 0.7f};

}  // namespace

ENGINE_COMPONENT(GroundCheck);

void GroundCheck::Describe(Schema<GroundCheck>& schema) { schema.Field("surfaceMask", &GroundCheck::surfaceMask); }

void GroundCheck::OnCollisionStay(const Collision& collision) {
  surface = collision.other.Owner().Tag() == "Swing" ? SurfaceType::Swing : SurfaceType::Ground;
}

void GroundCheck::OnCollisionExit(const Collision&) {
  // A wheel can touch several colliders, so the surface is cleared only when the count reaches
  // zero, and the count never goes below it.
  collisions = std::max(0, collisions - 1);
  if (collisions == 0) surface = SurfaceType::None;
}

void GroundCheck::OnPhysicsStep() {
  const Vec2 hub = Owner().Position();
  if (Physics::CastRay(hub, Physics::kDown, kRayLength, surfaceMask)) return;
  std::optional<RayHit> ground = Physics::CastRay(hub + kSecondLook, Physics::kDown, kRayLength, surfaceMask);
  // The first look starts 3 units higher and catches a shallow drop; this one looks upwards from 3
  // units lower and finds ground further above.
  if (!ground) ground = Physics::CastRay(hub - kSecondLook, Physics::kUp, kRayLength, surfaceMask);
  if (!ground) return;
  Log::Info("Fixing wheel position");
  Owner().SetPosition(ground->point + kAboveSurface);
}

ENGINE_COMPONENT(wheel_under_ground_detect);

void wheel_under_ground_detect::Describe(Schema<wheel_under_ground_detect>& schema) {
  schema.Optional("is_fist_time_trigger", &wheel_under_ground_detect::is_fist_time_trigger);
}

// The terrain is a line with nothing inside, so from under it the ray meets nothing.
void wheel_under_ground_detect::OnTriggerEnter(Collider& other) {
  if (is_fist_time_trigger || other.Owner().Tag() != "Ground") return;
  const std::optional<RayHit> below = Physics::CastRay(Owner().Position(), Physics::kDown, kRayLength);
  // A hit at a distance above zero means there is still ground beneath, so the wheel stays where
  // it is.
  if (below && below->distance > 0) return;
  const Ref<Object> wheel = Owner().Parent();
  wheel->SetPosition(wheel->Position() + kLift);
}
