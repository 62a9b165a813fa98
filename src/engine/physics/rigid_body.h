#pragma once

#include "engine/physics/smooth_motion.h"

class b2Body;
class b2Joint;

namespace engine {

enum class Constraint { None, FreezeX, FreezeAll };
enum class ForceMode { Force, Impulse };

// Lets physics move its object. Its shape is the colliders on and below that object. Moving the object by hand moves
// the body there at once. Angles are degrees, counter-clockwise.
class RigidBody : public Component {
 public:
  static void Describe(Schema<RigidBody>& schema);
  ~RigidBody() override;

  // As of the last step; between steps the object lags a little behind.
  Vec2 Position() const;
  void SetPosition(Vec2 position);
  // Keeps counting beyond a whole turn.
  float Rotation() const;
  void SetRotation(float degrees);
  Vec2 Velocity() const;
  void SetVelocity(Vec2 velocity);
  float AngularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);

  // A force acts for exactly the next step.
  void AddForce(Vec2 force, ForceMode mode = ForceMode::Force);
  void AddLocalForce(Vec2 force) { AddForce(force.Rotated(Rotation())); }
  void AddTorque(float torque, ForceMode mode = ForceMode::Force);

  // Until one is set, the mass is the solid colliders' area.
  float Mass() const { return mass.value_or(area > 0 ? area : 1); }
  void SetMass(float value);
  // In the object's own, scaled, coordinates. Until one is set, it is the middle of the solid colliders.
  void SetCenterOfMass(Vec2 local);
  Vec2 WorldCenterOfMass() const;
  // About the centre of mass.
  float Inertia() const { return Mass() * inertiaPerMass; }

  float AngularDrag() const { return angularDrag; }
  void SetAngularDrag(float drag);
  Constraint GetConstraint() const { return constraint; }
  void SetConstraint(Constraint value);
  bool IsAwake() const;
  void Wake();

 private:
  friend class Collider;
  friend class Joint;
  friend class PhysicsWorld;

  void OnPrepare() override;
  void OnEnable() override;
  void OnDisable() override;

  // Made at its first use.
  b2Body& Handle();
  void UpdateMass();
  void ApplyConstraint();
  void JumpTo(Pose pose);
  void FollowObject();

  std::optional<float> mass;
  std::optional<Vec2> centerOfMass;
  float drag = 0;
  float angularDrag = 0.05f;
  float gravityScale = 1;
  Constraint constraint = Constraint::None;
  // A fast body is swept against other bodies, as every body is against the ground.
  bool fast = false;
  bool sleeps = true;

  b2Body* handle = nullptr;
  // Holds the body on a vertical line while x is frozen.
  b2Joint* rail = nullptr;
  std::vector<Collider*> colliders;
  float area = 0;
  float inertiaPerMass = 1;
  PoseHistory poses;
};

}  // namespace engine
