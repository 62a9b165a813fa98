#pragma once

#include "engine/scene/component.h"

// The trigger over the driver's head: the car crashes when it touches the ground.
class DeadTrigger : public engine::Component {
 private:
  void OnTriggerEnter(engine::Collider& other) override;
};
