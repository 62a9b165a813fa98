#pragma once

#include "engine/content/layers.h"
#include "engine/scene/component.h"

enum class SurfaceType { Ground = 0, Swing = 1, None = 2 };

// On a wheel: knows what the wheel rests on, and puts it back when it has fallen through the ground.
class GroundCheck : public engine::Component {
 public:
  static void Describe(engine::Schema<GroundCheck>& schema);

  bool IsColliding() const { return collisions > 0; }
  SurfaceType Surface() const { return surface; }

 private:
  void OnPhysicsStep() override;
  void OnCollisionEnter(const engine::Collision&) override { ++collisions; }
  void OnCollisionStay(const engine::Collision& collision) override;
  void OnCollisionExit(const engine::Collision&) override;

  engine::LayerMask surfaceMask;
  int collisions = 0;
  SurfaceType surface = SurfaceType::None;
};

// A trigger well inside a tyre, on a child of the wheel: lifts a wheel whose hub has sunk into the ground.
class wheel_under_ground_detect : public engine::Component {
 public:
  static void Describe(engine::Schema<wheel_under_ground_detect>& schema);

 private:
  void OnFrame() override { Owner().SetLocalPosition({}); }
  void OnTriggerEnter(engine::Collider& other) override;

  // Switches the rescue off.
  bool is_fist_time_trigger = false;
};
