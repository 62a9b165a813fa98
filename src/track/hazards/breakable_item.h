#pragma once

#include "engine/audio/audio_source.h"
#include "engine/content/template.h"
#include "engine/render/world_text.h"

// An obstacle that the car wears down by ramming it, and that slows the car when it breaks.
class BreakableItem : public engine::Component {
 public:
  static void Describe(engine::Schema<BreakableItem>& schema);

  int Health() const { return health; }
  // What a hit at this speed takes off its health.
  int DamageAt(float speed) const;

 private:
  void OnCreate() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

  void SetHealth(int value);
  engine::Routine Recover();

  int health = 20;
  float minSpeed = 10;
  float maxSpeed = 40;
  int minSpeedDamage = 5;
  int maxSpeedDamage = 20;
  // The share of its speed that the car keeps.
  float breakVelocityLimit = 0.1f;
  engine::Ref<engine::AudioSource> hitSound;
  engine::Ref<engine::Template> hitEffect;
  engine::Ref<engine::Template> destroyEffect;
  engine::Ref<engine::WorldText> healthText;

  bool invulnerable = false;
};
