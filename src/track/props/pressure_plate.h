#pragma once

#include "engine/scene/component.h"

// Sinks under the car, and comes back up after it.
class PressurePlate : public engine::Component {
  void OnFirstFrame() override { startPos = Owner().Position(); }
  void OnCollisionStay(const engine::Collision& collision) override;
  void OnCollisionExit(const engine::Collision& collision) override;
  void OnFrame() override;

  engine::Vec2 startPos;
  bool moveBack = false;
};

// A part that is authored disabled, and works from the moment that a plate switches it on.
class TurnOnWithButtonPress : public engine::Component {
 public:
  void turnOn() { Get<TurnOnWithButtonPress>()->SetEnabled(true); }
};

// The trigger that a plate sinks into.
class PressurePlateTarget : public engine::Component {
 public:
  static void Describe(engine::Schema<PressurePlateTarget>& schema);

 private:
  void OnTriggerEnter(engine::Collider&) override;

  engine::Ref<TurnOnWithButtonPress> objectToActivate;
};

class rotator : public TurnOnWithButtonPress {
 public:
  static void Describe(engine::Schema<rotator>& schema);

 private:
  void OnFrame() override;

  // Degrees a second.
  float RotationSpeed = 0;
};

// Slides `door` to `target`.
class moveToTarget : public TurnOnWithButtonPress {
 public:
  static void Describe(engine::Schema<moveToTarget>& schema);

 private:
  void OnFrame() override;

  engine::Ref<engine::Object> door;
  engine::Ref<engine::Object> target;
  float moveSpeed = 0;
};
