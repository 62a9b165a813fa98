/*
 * Scales the body's mass once by the rate, so two such components on one object multiply: 10
 * becomes 20, then 40.
 */
#include "vehicle/auto_mass.h"

#include "engine/content/schema.h"
#include "engine/physics/rigid_body.h"

ENGINE_COMPONENT(multi_auto_mass);
ENGINE_COMPONENT(double_auto_mass);

void multi_auto_mass::Describe(engine::Schema<multi_auto_mass>& schema) {
  schema.Optional("rate", &multi_auto_mass::rate);
}

void multi_auto_mass::OnFirstFrame() {
  const auto body = Get<engine::RigidBody>();
  body->SetMass(body->Mass() * rate);
}
