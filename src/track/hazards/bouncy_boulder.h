#pragma once

#include "engine/content/template.h"
#include "engine/physics/rigid_body.h"

// A boulder that bounds along the track, hurts the car and wears out.
class BouncyBoulder : public engine::Component {
 public:
  static void Describe(engine::Schema<BouncyBoulder>& schema);

  void Unfreeze();

 private:
  void OnCreate() override;
  void OnPhysicsStep() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

  void CountContact(const engine::Collision& collision);
  engine::Routine IgnoreContacts();

  engine::Ref<engine::RigidBody> body;
  engine::Ref<engine::Template> hitParticles;
  engine::Ref<engine::Template> destroyParticles;
  int playerDamage = 20;
  // When given, each contact sets that part of the velocity.
  std::optional<float> bounceXOnContact;
  std::optional<float> bounceYOnContact;
  bool destroyOnPlayerHit = false;
  bool destroyOnContactCount = true;
  int maxContactCount = 10;
  engine::Vec2 minVelocity{-1000, -1000};
  engine::Vec2 maxVelocity{1000, 1000};

  bool ignoreDamage = false;
  int contacts = 0;
};
