/*
 * Declares a trigger that acts on another object's body, not on the car that sets it off.
 */
#pragma once

#include "engine/physics/rigid_body.h"

// Kicks a resting body when the car passes.
class ForceTrigger : public engine::Component {
 public:
  static void Describe(engine::Schema<ForceTrigger>& schema);

 private:
  void OnTriggerEnter(engine::Collider& other) override;

  engine::Ref<engine::RigidBody> targetBody;
  engine::Vec2 force;
  engine::ForceMode forceMode = engine::ForceMode::Force;
  float torque = 0;
  engine::ForceMode torqueMode = engine::ForceMode::Force;
  // Lifts all constraints of the target, and they are not put back afterwards.
  bool disableConstraints = false;
  bool isOneTimeTrigger = false;
};
