#pragma once

#include "engine/content/layers.h"
#include "engine/content/template.h"
#include "engine/physics/rigid_body.h"

// Falls along its own downward axis until it strikes the ground or the car.
class Meteor : public engine::Component {
 public:
  static void Describe(engine::Schema<Meteor>& schema);

  void Initialize(float speed, int baseDamage);

 private:
  void OnFrame() override;
  void OnTriggerEnter(engine::Collider& other) override;

  engine::Ref<engine::RigidBody> body;
  engine::Ref<engine::Template> destroyEffect;
  engine::LayerMask hitLayers;
  int damage = 0;
};
