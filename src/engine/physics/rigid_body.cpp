/*
 * Ties an object to a Box2D body, made by Handle when something first needs it. Settings made
 * before that wait in the fields; later ones also go to the body. Moves by hand go through JumpTo,
 * which changes the body and the pose history together. ApplyConstraint sets the body's type and
 * its rail, and has UpdateMass put the component's own mass back.
 */
#include "engine/physics/rigid_body.h"

#include "engine/content/schema.h"
#include "engine/physics/collider.h"
#include "engine/physics/joints.h"
#include "engine/physics/physics_world.h"

namespace engine {

ENGINE_COMPONENT(RigidBody);

void RigidBody::Describe(Schema<RigidBody>& schema) {
  schema.Optional("mass", &RigidBody::SetMass)
      .Optional("centerOfMass", &RigidBody::centerOfMass)
      .Optional("drag", &RigidBody::drag)
      .Optional("angularDrag", &RigidBody::angularDrag)
      .Optional("gravityScale", &RigidBody::gravityScale)
      .Optional("constraint", &RigidBody::constraint)
      .Optional("fast", &RigidBody::fast)
      .Optional("sleeps", &RigidBody::sleeps);
}

RigidBody::~RigidBody() {
  // Without a handle there is nothing to undo, and the world must not be asked for: Get throws
  // when physics is not running.
  if (!handle) return;
  PhysicsWorld& world = PhysicsWorld::Get();
  // Colliders let go while the body still exists. The copy lets LoseBody shorten the list.
  for (Collider* collider : std::vector(colliders)) collider->LoseBody();
  std::erase(world.bodies, this);
  world.Solver().DestroyBody(handle);
}

b2Body& RigidBody::Handle() {
  if (handle) return *handle;
  poses.StartFrom(Owner());
  b2BodyDef definition;
  definition.type = b2_dynamicBody;
  definition.position = ToBox(poses.Latest().position);
  definition.angle = Radians(poses.Latest().rotation);
  definition.linearDamping = drag;
  definition.angularDamping = angularDrag;
  definition.gravityScale = gravityScale;
  definition.bullet = fast;
  definition.allowSleep = sleeps;
  // A body made early for an inactive object starts disabled, and OnEnable turns it on.
  definition.enabled = IsEnabled() && Owner().IsActiveInTree();
  handle = PhysicsWorld::Get().Solver().CreateBody(&definition);
  // The handle must be set by now, because ApplyConstraint calls Wake, which calls Handle again.
  ApplyConstraint();
  return *handle;
}

void RigidBody::OnPrepare() {
  Handle();
  for (const Ref<Collider>& collider : Owner().GetAllInTree<Collider>()) collider->Refresh();
}

void RigidBody::OnEnable() {
  // Uses the handle directly, so OnPrepare must have run.
  handle->SetEnabled(true);
  PhysicsWorld::Get().bodies.push_back(this);
}

void RigidBody::OnDisable() {
  handle->SetEnabled(false);
  std::erase(PhysicsWorld::Get().bodies, this);
}

Vec2 RigidBody::Position() const { return handle ? poses.Latest().position : Owner().Position(); }
float RigidBody::Rotation() const { return handle ? poses.Latest().rotation : Owner().Rotation(); }

void RigidBody::SetPosition(Vec2 position) {
  // Takes in a pending move by hand first. If the object was just turned to 30 degrees, JumpTo
  // then keeps that turn instead of undoing it.
  FollowObject();
  JumpTo({position, Rotation()});
  poses.Show(Owner(), 1);
}

void RigidBody::SetRotation(float degrees) {
  FollowObject();
  JumpTo({Position(), degrees});
  poses.Show(Owner(), 1);
}

void RigidBody::JumpTo(Pose pose) {
  Handle().SetTransform(ToBox(pose.position), Radians(pose.rotation));
  poses.JumpTo(pose);
  // The rail is anchored where the body was, and would pull it back after a jump, so it is made
  // anew.
  ApplyConstraint();
}

void RigidBody::FollowObject() {
  Handle();
  if (const std::optional<Pose> moved = poses.TakeOutsideMove(Owner())) JumpTo(*moved);
}

Vec2 RigidBody::Velocity() const { return handle ? FromBox(handle->GetLinearVelocity()) : Vec2{}; }
void RigidBody::SetVelocity(Vec2 velocity) { Handle().SetLinearVelocity(ToBox(velocity)); }
float RigidBody::AngularVelocity() const { return handle ? Degrees(handle->GetAngularVelocity()) : 0; }
void RigidBody::SetAngularVelocity(float degreesPerSecond) { Handle().SetAngularVelocity(Radians(degreesPerSecond)); }

// The last argument wakes the body; Box2D ignores a push on a sleeping one otherwise.
void RigidBody::AddForce(Vec2 force, ForceMode mode) {
  mode == ForceMode::Force ? Handle().ApplyForceToCenter(ToBox(force), true)
                           : Handle().ApplyLinearImpulseToCenter(ToBox(force), true);
}

void RigidBody::AddTorque(float torque, ForceMode mode) {
  mode == ForceMode::Force ? Handle().ApplyTorque(torque, true) : Handle().ApplyAngularImpulse(torque, true);
}

void RigidBody::SetMass(float value) {
  // Written this way round, the test refuses NaN too.
  if (!(value > 0)) throw Error("a mass must be above 0");
  mass = value;
  if (handle) UpdateMass();
}

void RigidBody::SetCenterOfMass(Vec2 local) {
  centerOfMass = local;
  // The rail runs through the centre of mass, so it has to be rebuilt along with the mass.
  if (handle) ApplyConstraint();
}

Vec2 RigidBody::WorldCenterOfMass() const { return handle ? FromBox(handle->GetWorldCenter()) : Position(); }

// Box2D works the mass out anew at many changes, so ours is put back after each of them.
void RigidBody::UpdateMass() {
  area = 0;
  Vec2 moment;
  float inertia = 0;
  for (const b2Fixture* fixture = handle->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
    b2MassData part;
    // At density 1 a shape's mass is its area; a chain adds nothing.
    fixture->GetShape()->ComputeMass(&part, 1);
    area += part.mass;
    moment += FromBox(part.center) * part.mass;
    inertia += part.I;
  }
  const Vec2 middle = area > 0 ? moment / area : Vec2{};
  // Box2D gives inertia about the body's origin, and this shifts it to the middle. A 2 by 1 box
  // centred at (3, 0) has 18.83 over area 2, or 9.42 per mass; less 9, that leaves 0.42.
  inertiaPerMass = area > 0 ? inertia / area - Dot(middle, middle) : 1;
  const Vec2 center = centerOfMass ? *centerOfMass * Owner().WorldScale() : middle;
  // SetMassData wants inertia about the origin again, so the shift is added back for the centre in
  // use.
  const b2MassData data{Mass(), ToBox(center), Inertia() + Mass() * Dot(center, center)};
  handle->SetMassData(&data);

  for (b2JointEdge* edge = handle->GetJointList(); edge; edge = edge->next) {
    // The rail is in this list too, but has no Joint behind it.
    if (Joint* joint = JointOf(*edge->joint)) joint->Retune();
  }
}

void RigidBody::SetAngularDrag(float value) {
  angularDrag = value;
  if (handle) handle->SetAngularDamping(value);
}

void RigidBody::SetConstraint(Constraint value) {
  constraint = value;
  if (!handle) return;
  FollowObject();
  // Changing a body's type drops its contacts; setting its transform has them found again before the next step.
  ApplyConstraint();
  handle->SetTransform(handle->GetPosition(), handle->GetAngle());
}

void RigidBody::ApplyConstraint() {
  PhysicsWorld& world = PhysicsWorld::Get();
  if (rail) world.Solver().DestroyJoint(std::exchange(rail, nullptr));
  handle->SetType(constraint == Constraint::FreezeAll ? b2_staticBody : b2_dynamicBody);
  // SetType has just worked the mass out anew. The rail below also needs the centre that this
  // sets.
  UpdateMass();
  Wake();
  if (constraint != Constraint::FreezeX) return;

  // A wheel joint without a spring leaves its body free to slide along the axis and to turn.
  b2WheelJointDef definition;
  definition.Initialize(&world.Fixed(), handle, handle->GetWorldCenter(), {0, 1});
  rail = world.Solver().CreateJoint(&definition);
  // Drops the sideways speed so that the rail need not fight it: (3, -2) becomes (0, -2).
  handle->SetLinearVelocity({0, handle->GetLinearVelocity().y});
}

bool RigidBody::IsAwake() const { return handle && handle->IsAwake(); }
void RigidBody::Wake() { Handle().SetAwake(true); }

}  // namespace engine
