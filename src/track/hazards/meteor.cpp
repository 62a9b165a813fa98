/*
 * Sets a meteor's damage and velocity once in Initialize, leaves the flight to physics, and ends
 * it at the first trigger contact on one of the hit layers.
 */
#include "track/hazards/meteor.h"

#include "engine/content/schema.h"
#include "race/game_manager.h"
#include "track/car_contact.h"
#include "vehicle/skills/skills.h"

using namespace engine;

ENGINE_COMPONENT(Meteor);

void Meteor::Describe(Schema<Meteor>& schema) {
  schema.Field("body", &Meteor::body)
      .Field("hitLayers", &Meteor::hitLayers)
      .Optional("destroyEffect", &Meteor::destroyEffect);
}

void Meteor::Initialize(float speed, int baseDamage) {
  damage = RoundToInt(static_cast<float>(baseDamage) * Brenwick::Skills::MeteorSkill::Load()->DamageMultiplier());
  // The direction is read here once, so the meteor must already have its rotation.
  body->SetVelocity(-Owner().Up() * speed);
}

void Meteor::OnFrame() {
  if (GameManager::RaceEnded()) body->SetConstraint(Constraint::FreezeAll);
}

void Meteor::OnTriggerEnter(Collider& other) {
  // A doomed meteor may still touch another collider, and without this check it would damage the
  // car twice.
  if (Owner().IsDoomed() || !hitLayers.Has(other.Owner().Layer())) return;
  if (const Ref<CarController> car = CarOf(other)) car->Damage(damage);
  if (destroyEffect) destroyEffect->InstantiateAt(Owner().Position());
  Owner().Destroy();
}
