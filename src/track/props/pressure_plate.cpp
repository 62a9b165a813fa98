/*
 * Moves a plate under the player's weight and switches on disabled parts through a trigger.
 * Contact pushes the plate down a step at a time, and the frame callback raises it once the
 * player's contact has ended. The two share moveBack, which contact clears, so the plate does not
 * rise while it is pressed.
 */
#include "track/props/pressure_plate.h"

#include "engine/content/schema.h"
#include "engine/physics/collider.h"

using namespace engine;

namespace {

constexpr float kTravel = 0.4f;
constexpr float kSinkSpeed = 1.2f;
constexpr float kRiseSpeed = 0.6f;

bool IsPlayer(const Collision& collision) { return collision.other.Owner().Tag() == "Player"; }

void Lift(Object& plate, float speed) { plate.SetPosition(plate.Position() + plate.Up() * speed * Time::Delta()); }

}  // namespace

ENGINE_COMPONENT(PressurePlate);

void PressurePlate::OnCollisionStay(const Collision& collision) {
  if (!IsPlayer(collision)) return;
  // The test comes before the step, so the plate can pass its lowest point by one step.
  if (Owner().Position().y > startPos.y - kTravel) Lift(Owner(), -kSinkSpeed);
  moveBack = false;
}

// Or-ing keeps the flag when something other than the player leaves later.
void PressurePlate::OnCollisionExit(const Collision& collision) { moveBack |= IsPlayer(collision); }

void PressurePlate::OnFrame() {
  if (!moveBack) return;
  // The last upward step may overshoot, and the next frame then puts the plate exactly at
  // startPos.
  Owner().Position().y < startPos.y ? Lift(Owner(), kRiseSpeed) : Owner().SetPosition(startPos);
}

ENGINE_COMPONENT(PressurePlateTarget);

void PressurePlateTarget::Describe(Schema<PressurePlateTarget>& schema) {
  schema.Optional("objectToActivate", &PressurePlateTarget::objectToActivate);
}

void PressurePlateTarget::OnTriggerEnter(Collider&) {
  if (objectToActivate) objectToActivate->turnOn();
}

ENGINE_COMPONENT(rotator);

void rotator::Describe(Schema<rotator>& schema) { schema.Field("RotationSpeed", &rotator::RotationSpeed); }

void rotator::OnFrame() { Owner().SetLocalRotation(Owner().LocalRotation() + RotationSpeed * Time::Delta()); }

ENGINE_COMPONENT(moveToTarget);

void moveToTarget::Describe(Schema<moveToTarget>& schema) {
  schema.Field("door", &moveToTarget::door)
      .Field("target", &moveToTarget::target)
      .Field("moveSpeed", &moveToTarget::moveSpeed);
}

void moveToTarget::OnFrame() {
  door->SetPosition(MoveTowards(door->Position(), target->Position(), moveSpeed * Time::Delta()));
}
