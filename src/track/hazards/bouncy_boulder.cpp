/*
 * Drives a physics boulder whose collisions bounce it, hurt the car and bring its end nearer. A
 * physics step keeps its velocity within limits, while a collision first goes to CountContact,
 * unless a recent one is still being ignored, and then sets the bounce. The damage is scaled once,
 * on creation, by the player's skill.
 */
#include "track/hazards/bouncy_boulder.h"

#include "engine/content/schema.h"
#include "race/result/game_over_gui.h"
#include "track/car_contact.h"
#include "vehicle/skills/skills.h"

using namespace engine;

ENGINE_COMPONENT(BouncyBoulder);

void BouncyBoulder::Describe(Schema<BouncyBoulder>& schema) {
  schema.Field("body", &BouncyBoulder::body)
      .Optional("hitParticles", &BouncyBoulder::hitParticles)
      .Optional("destroyParticles", &BouncyBoulder::destroyParticles)
      .Optional("playerDamage", &BouncyBoulder::playerDamage)
      .Optional("bounceXOnContact", &BouncyBoulder::bounceXOnContact)
      .Optional("bounceYOnContact", &BouncyBoulder::bounceYOnContact)
      .Optional("destroyOnPlayerHit", &BouncyBoulder::destroyOnPlayerHit)
      .Optional("destroyOnContactCount", &BouncyBoulder::destroyOnContactCount)
      .Optional("maxContactCount", &BouncyBoulder::maxContactCount)
      .Optional("minVelocity", &BouncyBoulder::minVelocity)
      .Optional("maxVelocity", &BouncyBoulder::maxVelocity)
      .Action("Unfreeze", &BouncyBoulder::Unfreeze);
}

void BouncyBoulder::Unfreeze() {
  body->SetConstraint(Constraint::None);
  body->Wake();
}

void BouncyBoulder::OnCreate() {
  const float multiplier = Brenwick::Skills::BouncyBoulderSkill::Load()->DamageMultiplier();
  // Rounded to whole points: 20 with a multiplier of 0.83 gives 16.6 and so 17.
  playerDamage = RoundToInt(static_cast<float>(playerDamage) * multiplier);
}

void BouncyBoulder::OnPhysicsStep() {
  if (game_over_GUI::IsShowing()) return Owner().Destroy();
  const Vec2 velocity = body->Velocity();
  // Each axis is limited by itself, so a bounded boulder may also change direction.
  const Vec2 bounded{Clamp(velocity.x, minVelocity.x, maxVelocity.x), Clamp(velocity.y, minVelocity.y, maxVelocity.y)};
  if (bounded != velocity) body->SetVelocity(bounded);
}

void BouncyBoulder::OnCollisionEnter(const Collision& collision) {
  // Ignored contacts still bounce; they just neither hurt nor count.
  if (!ignoreDamage) CountContact(collision);
  body->SetVelocity({bounceXOnContact.value_or(body->Velocity().x), bounceYOnContact.value_or(body->Velocity().y)});
}

void BouncyBoulder::CountContact(const Collision& collision) {
  StartRoutine(IgnoreContacts());
  // The increment stands on the left of the condition, so contacts are counted even when wear is
  // switched off. With a limit of 10, the tenth counted contact destroys the boulder.
  const bool wornOut = ++contacts >= maxContactCount && destroyOnContactCount;
  const Ref<CarController> car = CarOf(collision.other);
  if (car) car->Damage(playerDamage);

  if (wornOut || (car && destroyOnPlayerHit)) {
    if (destroyParticles) destroyParticles->InstantiateAt(Owner().Position());
    Owner().Destroy();
  } else if (hitParticles) {
    hitParticles->InstantiateAt(collision.point);
  }
}

// One impact can report several contacts within a moment; the two frames let it count once.
Routine BouncyBoulder::IgnoreContacts() {
  ignoreDamage = true;
  co_await Frames(2);
  ignoreDamage = false;
}
