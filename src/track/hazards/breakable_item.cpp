/*
 * Lets the car wear down and break an obstacle by driving into it. A collision is accepted when it
 * comes from the car, is fast enough and falls outside the short pause after the last hit. The
 * car's speed then sets the damage, and the health left decides between the hit and the break
 * effects.
 */
#include "track/hazards/breakable_item.h"

#include "engine/content/schema.h"
#include "shell/audio/sound_manager.h"
#include "track/car_contact.h"
#include "vehicle/skills/skills.h"

using namespace engine;

namespace {

// Climbs to the root of the hierarchy, so that a hit by a separate part of the car, not just its
// own object, is recognised.
const Object& TopOf(const Object& object) { return object.Parent() ? TopOf(*object.Parent()) : object; }

}  // namespace

ENGINE_COMPONENT(BreakableItem);

void BreakableItem::Describe(Schema<BreakableItem>& schema) {
  schema.Optional("health", &BreakableItem::health)
      .Optional("minSpeed", &BreakableItem::minSpeed)
      .Optional("maxSpeed", &BreakableItem::maxSpeed)
      .Optional("minSpeedDamage", &BreakableItem::minSpeedDamage)
      .Optional("maxSpeedDamage", &BreakableItem::maxSpeedDamage)
      .Optional("breakVelocityLimit", &BreakableItem::breakVelocityLimit)
      .Optional("hitSound", &BreakableItem::hitSound)
      .Optional("hitEffect", &BreakableItem::hitEffect)
      .Optional("destroyEffect", &BreakableItem::destroyEffect)
      .Optional("healthText", &BreakableItem::healthText);
}

void BreakableItem::OnCreate() {
  // Goes through SetHealth so that the text shows the scaled value from the start.
  SetHealth(RoundToInt(static_cast<float>(health) * Brenwick::Skills::BreakableItemSkill::Load()->HealthMultiplier()));
}

int BreakableItem::DamageAt(float speed) const {
  if (speed < minSpeed) return 0;
  // The speed is cut to a whole number first. With speeds 10 to 30 and damage 20 to 60, a hit at
  // 20.7 counts as 20, a share of 0.5, and costs 40.
  const float share = InverseLerp(minSpeed, maxSpeed, std::floor(speed));
  return RoundToInt(Lerp(static_cast<float>(minSpeedDamage), static_cast<float>(maxSpeedDamage), share));
}

void BreakableItem::OnCollisionEnter(const Collision& collision) {
  const Ref<CarController> car = CarController::Instance;
  if (invulnerable || !car || !collision.other.Owner().IsWithin(TopOf(car->Owner()))) return;
  const float speed = car->LastVelocity().Length();
  // A slow touch ends here, before the pause starts, so it cannot shield the item from a real hit
  // right after it.
  if (speed < minSpeed) return;

  SetHealth(health - DamageAt(speed));
  StartRoutine(Recover());
  if (health <= 0) {
    car->LimitVelocity(breakVelocityLimit);
    Owner().Destroy();
  } else if (hitSound) {
    SoundManager::play_scale(hitSound, 1);
  }
  if (const Ref<Template>& effect = health <= 0 ? destroyEffect : hitEffect) effect->InstantiateAt(Owner().Position());
}

void BreakableItem::SetHealth(int value) {
  health = value;
  if (healthText) healthText->SetText(std::to_string(health));
}

// Without this pause, one crash that touches with several colliders would be charged for each of
// them.
Routine BreakableItem::Recover() {
  invulnerable = true;
  co_await Frames(2);
  invulnerable = false;
}
