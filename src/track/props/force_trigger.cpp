/*
 * Gives a target body one push and one twist when a car enters, provided that the body is nearly
 * at rest.
 */
#include "track/props/force_trigger.h"

#include "engine/content/schema.h"
#include "track/car_contact.h"

using namespace engine;

ENGINE_COMPONENT(ForceTrigger);

void ForceTrigger::Describe(Schema<ForceTrigger>& schema) {
  schema.Field("targetBody", &ForceTrigger::targetBody)
      .Optional("force", &ForceTrigger::force)
      .Optional("forceMode", &ForceTrigger::forceMode)
      .Optional("torque", &ForceTrigger::torque)
      .Optional("torqueMode", &ForceTrigger::torqueMode)
      .Optional("disableConstraints", &ForceTrigger::disableConstraints)
      .Optional("isOneTimeTrigger", &ForceTrigger::isOneTimeTrigger);
}

void ForceTrigger::OnTriggerEnter(Collider& other) {
  constexpr float kRestingSpeed = 0.1f;
  // A target at 0.1 or faster is left alone, so a second contact does not kick a body that is
  // already moving.
  if (Owner().IsDoomed() || !CarOf(other) || !targetBody || targetBody->Velocity().Length() >= kRestingSpeed) return;
  // Comes before the push, since a frozen body would not respond to it.
  if (disableConstraints) targetBody->SetConstraint(Constraint::None);
  targetBody->AddForce(force, forceMode);
  targetBody->AddTorque(torque, torqueMode);
  if (isOneTimeTrigger) Owner().Destroy();
}
