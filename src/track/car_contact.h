#pragma once

#include "engine/physics/collider.h"
#include "vehicle/car_controller.h"

// The car whose chassis carries the collider; empty for a wheel or anything else.
inline engine::Ref<CarController> CarOf(const engine::Collider& collider) {
  const engine::Ref<engine::RigidBody> body = collider.AttachedBody();
  return body ? body->Get<CarController>() : nullptr;
}
