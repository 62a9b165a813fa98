#pragma once

#include "engine/physics/rigid_body.h"

namespace engine {

// Ties the body on or above its object to another body, or to the world. It takes hold at the next physics step, with
// both where they are then. Anchors are in the object's own, scaled, coordinates.
class Joint : public Component {
 public:
  ~Joint() override { Unbuild(); }

 protected:
  // What a spring needs to swing at a frequency, whatever the two masses are.
  struct Spring {
    float stiffness;
    float damping;
  };

  template <class BoxJoint>
  BoxJoint* Handle() const {
    return static_cast<BoxJoint*>(handle);
  }
  Spring MakeSpring(float frequency, float dampingRatio) const;
  void Unbuild();

 private:
  friend class PhysicsWorld;
  friend class RigidBody;

  // Empty for the world.
  virtual Ref<RigidBody> OtherBody() const = 0;
  virtual b2Joint* Make(b2Body& own, b2Body& other) const = 0;
  // Brings the joint into line with its settings and with the masses.
  virtual void Retune() {}

  void OnEnable() override;
  void OnDisable() override;
  void Build();

  b2Joint* handle = nullptr;
};

// Hangs a wheel on a spring where it stands, and can drive it.
class WheelJoint : public Joint {
 public:
  struct Motor {
    // Degrees per second; a negative speed rolls to the right.
    float speed = 0;
    float maxTorque = 0;
  };

  static void Describe(Schema<WheelJoint>& schema);

  Ref<RigidBody> Wheel() const { return wheel; }
  float Frequency() const { return frequency; }
  float DampingRatio() const { return dampingRatio; }
  void SetSuspension(float newFrequency, float newDampingRatio);
  Motor GetMotor() const { return {motorSpeed, motorTorque}; }
  void SetMotor(Motor motor);
  bool IsMotorOn() const { return motorOn; }
  void SetMotorOn(bool on);

 private:
  Ref<RigidBody> OtherBody() const override { return &*wheel; }
  b2Joint* Make(b2Body& own, b2Body& other) const override;
  void Retune() override;

  Ref<RigidBody> wheel;
  // The direction in which the spring works.
  float angle = 90;
  float frequency = 2;
  float dampingRatio = 0.7f;
  // How far the wheel can move either way before it meets a stop.
  std::optional<float> travel;
  bool motorOn = false;
  float motorSpeed = 0;
  float motorTorque = 0;
};

// Pins a body at one point, about which it turns.
class HingeJoint : public Joint {
 public:
  static void Describe(Schema<HingeJoint>& schema);

 private:
  Ref<RigidBody> OtherBody() const override { return connected; }
  b2Joint* Make(b2Body& own, b2Body& other) const override;

  Vec2 anchor;
  Ref<RigidBody> connected;
  // The least and the greatest turn, in degrees from the start.
  std::optional<std::pair<float, float>> limits;
};

// Keeps an anchor at its distance from the object `to`: a rod, a rope when slack, a spring when given a frequency.
class DistanceJoint : public Joint {
 public:
  static void Describe(Schema<DistanceJoint>& schema);

  Vec2 Anchor() const { return anchor; }
  void SetAnchor(Vec2 value);

 private:
  Ref<RigidBody> OtherBody() const override { return to->GetInParents<RigidBody>(); }
  b2Joint* Make(b2Body& own, b2Body& other) const override;
  void Retune() override;

  Ref<Object> to;
  Vec2 anchor;
  bool slack = false;
  float frequency = 0;
  float dampingRatio = 0.7f;
};

}  // namespace engine
