#pragma once

#include "engine/render/particle_system.h"

// Shows the wind while the car is inside its trigger.
class WindParticleTrigger : public engine::Component {
 public:
  static void Describe(engine::Schema<WindParticleTrigger>& schema);

 private:
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  engine::Ref<engine::ParticleSystem> particles;
  int playersInArea = 0;
};
