/*
 * Ties a body to another body, or to a fixed one, through Box2D joints. OnEnable only puts the
 * joint on the world's list of loose joints; Build has the subclass make it and calls Retune for
 * the values that can change while it exists. What Box2D settles at creation, such as an anchor,
 * takes an Unbuild and another turn on the list.
 */
#include "engine/physics/joints.h"

#include "engine/content/schema.h"
#include "engine/physics/physics_world.h"

namespace engine {

void Joint::OnEnable() { PhysicsWorld::Get().looseJoints.emplace_back(this); }
void Joint::OnDisable() { Unbuild(); }

void Joint::Build() {
  // A joint may have been queued twice, or switched off since it was queued; neither builds.
  if (handle || !IsRunning()) return;
  const Ref<RigidBody> own = Owner().GetInParents<RigidBody>();
  const Ref<RigidBody> other = OtherBody();
  // Having no other body is allowed and means the fixed one; the same body twice is not, as Box2D
  // cannot join a body to itself.
  if (!own || own == other) throw Error("the joint on {} needs a body, and something else to hold", Owner().Path());
  handle = Make(own->Handle(), other ? other->Handle() : PhysicsWorld::Get().Fixed());
  handle->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
  Retune();
}

void Joint::Unbuild() {
  if (handle) PhysicsWorld::Get().Solver().DestroyJoint(std::exchange(handle, nullptr));
}

Joint::Spring Joint::MakeSpring(float frequency, float dampingRatio) const {
  Spring spring;
  // Depends on the bodies' masses at this moment. For a mass of 1 on a static body, 1 Hz and a
  // ratio of 0.5 give a stiffness of about 39.5 and a damping of about 6.3.
  b2LinearStiffness(spring.stiffness, spring.damping, frequency, dampingRatio, handle->GetBodyA(), handle->GetBodyB());
  return spring;
}

ENGINE_COMPONENT(WheelJoint);

void WheelJoint::Describe(Schema<WheelJoint>& schema) {
  schema.Field("wheel", &WheelJoint::wheel)
      .Optional("angle", &WheelJoint::angle)
      .Optional("frequency", &WheelJoint::frequency)
      .Optional("dampingRatio", &WheelJoint::dampingRatio)
      .Optional("travel", &WheelJoint::travel)
      .Optional("motorOn", &WheelJoint::motorOn)
      .Optional("motorSpeed", &WheelJoint::motorSpeed)
      .Optional("motorTorque", &WheelJoint::motorTorque);
}

void WheelJoint::SetSuspension(float newFrequency, float newDampingRatio) {
  frequency = newFrequency;
  dampingRatio = newDampingRatio;
  Retune();
}

void WheelJoint::SetMotor(Motor motor) {
  motorSpeed = motor.speed;
  motorTorque = motor.maxTorque;
  Retune();
}

void WheelJoint::SetMotorOn(bool on) {
  motorOn = on;
  Retune();
}

b2Joint* WheelJoint::Make(b2Body& own, b2Body& other) const {
  b2WheelJointDef definition;
  definition.Initialize(&own, &other, other.GetPosition(), ToBox(Owner().Right().Rotated(angle)));
  definition.enableLimit = travel.has_value();
  // The lower limit must not exceed the upper, so a flipped scale loses its sign: travel 0.3 at
  // scale -2 allows -0.6 to 0.6.
  definition.upperTranslation = std::abs(travel.value_or(0) * Owner().WorldScale().y);
  definition.lowerTranslation = -definition.upperTranslation;
  return own.GetWorld()->CreateJoint(&definition);
}

void WheelJoint::Retune() {
  auto* joint = Handle<b2WheelJoint>();
  // Setters may run before Build, which calls Retune again once the joint exists.
  if (!joint) return;
  const Spring spring = MakeSpring(frequency, dampingRatio);
  joint->SetStiffness(spring.stiffness);
  joint->SetDamping(spring.damping);
  joint->EnableMotor(motorOn);
  joint->SetMotorSpeed(Radians(motorSpeed));
  joint->SetMaxMotorTorque(motorTorque);
}

ENGINE_COMPONENT(HingeJoint);

void HingeJoint::Describe(Schema<HingeJoint>& schema) {
  schema.Optional("anchor", &HingeJoint::anchor)
      .Optional("connected", &HingeJoint::connected)
      .Optional("limits", &HingeJoint::limits);
}

b2Joint* HingeJoint::Make(b2Body& own, b2Body& other) const {
  b2RevoluteJointDef definition;
  // Box2D measures the second body's angle against the first, from the pose at creation, so the
  // limits turn `own` against `other`.
  definition.Initialize(&other, &own, ToBox(Owner().WorldTransform().Point(anchor)));
  if (limits) {
    definition.enableLimit = true;
    definition.lowerAngle = Radians(std::min(limits->first, limits->second));
    definition.upperAngle = Radians(std::max(limits->first, limits->second));
  }
  return own.GetWorld()->CreateJoint(&definition);
}

ENGINE_COMPONENT(DistanceJoint);

void DistanceJoint::Describe(Schema<DistanceJoint>& schema) {
  schema.Field("to", &DistanceJoint::to)
      .Optional("anchor", &DistanceJoint::anchor)
      .Optional("slack", &DistanceJoint::slack)
      .Optional("frequency", &DistanceJoint::frequency)
      .Optional("dampingRatio", &DistanceJoint::dampingRatio);
}

void DistanceJoint::SetAnchor(Vec2 value) {
  anchor = value;
  if (!Handle<b2Joint>()) return;
  Unbuild();
  PhysicsWorld::Get().looseJoints.emplace_back(this);
}

b2Joint* DistanceJoint::Make(b2Body& own, b2Body& other) const {
  b2DistanceJointDef definition;
  definition.Initialize(&own, &other, ToBox(Owner().WorldTransform().Point(anchor)), ToBox(to->Position()));
  // Initialize sets both limits to the present distance, say 3, which makes a rod. With slack
  // alone it is a rope of 0 to 3, and with a frequency alone a spring that rests at 3 and may
  // stretch freely.
  if (slack || frequency > 0) definition.minLength = 0;
  if (!slack && frequency > 0) definition.maxLength = b2_maxFloat;
  return own.GetWorld()->CreateJoint(&definition);
}

void DistanceJoint::Retune() {
  const Spring spring = MakeSpring(frequency, dampingRatio);
  Handle<b2DistanceJoint>()->SetStiffness(spring.stiffness);
  Handle<b2DistanceJoint>()->SetDamping(spring.damping);
}

}  // namespace engine
