#pragma once

#include "engine/physics/collider.h"

// The area of a zone: a box trigger that runs to the right of its object.
class ZoneTrigger : public engine::Component {
 public:
  void Resize(float length) {
    engine::BoxCollider& collider = *Get<engine::BoxCollider>();
    collider.SetSize({length, collider.Size().y});
    collider.SetOffset({length / 2, collider.Offset().y});
  }
};
