#include "engine/physics/collider.h"

#include "engine/content/schema.h"
#include "engine/physics/physics_world.h"

namespace engine {
namespace {

bool NearlyEqual(const Affine& a, const Affine& b) {
  return Distance(a.origin, b.origin) + Distance(a.xAxis, b.xAxis) + Distance(a.yAxis, b.yAxis) < b2_linearSlop;
}

}  // namespace

void PhysicsMaterial::Describe(Schema<PhysicsMaterial>& schema) {
  schema.Optional("friction", &PhysicsMaterial::friction)
      .Optional("bounciness", &PhysicsMaterial::bounciness)
      .Optional("name", &PhysicsMaterial::name);
}

void Collider::Describe(Schema<Collider>& schema) {
  schema.Optional("trigger", &Collider::trigger)
      .Optional("offset", &Collider::offset)
      .Optional("material", &Collider::material);
}

Collider::Collider() = default;
Collider::~Collider() { Unbuild(); }

// Built before anything is created, so that every OnCreate can cast rays.
void Collider::OnPrepare() {
  if (!IsEnabled()) return;
  OnEnable();
  PhysicsWorld::Get().prepared.emplace_back(this);
}

// OnPrepare may already have built; `present` then keeps a second call from building again.
void Collider::OnEnable() {
  if (!std::exchange(present, true)) Build();
}

void Collider::OnDisable() {
  present = false;
  Unbuild();
  PhysicsWorld::Get().Notices().Forget(*this);
}

// A body carries its colliders along, so only those without one queue here; `moved` allows one
// entry until FollowObject clears it.
void Collider::OnMoved() {
  if (present && !body && !std::exchange(moved, true)) PhysicsWorld::Get().moved.emplace_back(this);
}

void Collider::SetMaterial(PhysicsMaterial value) {
  material = std::move(value);
  if (!fixture) return;
  fixture->SetFriction(material.friction);
  fixture->SetRestitution(material.bounciness);
  // Box2D contacts keep the mixed values they were created with, so each has to take up the new
  // ones.
  for (b2ContactEdge* edge = fixture->GetBody()->GetContactList(); edge; edge = edge->next) {
    edge->contact->ResetFriction();
    edge->contact->ResetRestitution();
  }
}

// Climbs from the object to its carrier. The carrier's own position and rotation stay out, but its
// scale goes in, since a Box2D transform has none. An unscaled child at (3, 0) with offset (1, 0),
// under a body of world scale 2, is placed at (8, 0).
Affine Collider::PlaceOnCarrier() const {
  const Object& carrier = body ? body->Owner() : Owner();
  Affine local{.origin = offset};
  for (const Object* link = &Owner(); link && link != &carrier; link = link->Parent().OrNull()) {
    local = Affine::From(link->LocalPosition(), link->LocalRotation(), link->Scale()) * local;
  }
  return Affine::From({}, 0, carrier.WorldScale()) * local;
}

b2Transform Collider::CarrierTransform() const {
  if (body) return body->handle->GetTransform();
  if (standIn) return standIn->GetTransform();
  return {ToBox(Owner().Position()), b2Rot(Radians(Owner().Rotation()))};
}

// Makes a fresh shape in world coordinates, so it needs no Build; without a shape the result is
// the object's position, with no extent.
Rect Collider::WorldBounds() const {
  const std::unique_ptr<b2Shape> placed = MakeShape(Owner().WorldTransform());
  std::optional<Rect> bounds;
  for (int child = 0; placed && child < placed->GetChildCount(); ++child) {
    b2AABB box;
    placed->ComputeAABB(&box, b2Transform(b2Vec2_zero, b2Rot(0)), child);
    const Rect piece{FromBox(box.lowerBound), FromBox(box.upperBound)};
    bounds = bounds.value_or(piece).Including(piece.min).Including(piece.max);
  }
  return bounds.value_or(Rect{Owner().Position(), Owner().Position()});
}

void Collider::Build() {
  Unbuild();
  PhysicsWorld& world = PhysicsWorld::Get();
  builtAtStep = world.steps;
  body = Owner().GetInParents<RigidBody>();
  if (body) {
    body->Handle();
    body->colliders.push_back(this);
  }
  place = PlaceOnCarrier();
  shape = MakeShape(place);
  // Reading the transform is also what has OnMoved called at its next change.
  const Pose pose = Pose::Of(Owner());
  if (!shape) return;
  if (trigger) return world.PlaceTrigger(*this);

  if (!body) {
    b2BodyDef definition;
    // The solver visits every piece of a kinematic body that something touches, which a long chain cannot afford.
    definition.type = shape->GetType() == b2Shape::e_chain ? b2_staticBody : b2_kinematicBody;
    definition.position = ToBox(pose.position);
    definition.angle = Radians(pose.rotation);
    standIn = world.Solver().CreateBody(&definition);
  }
  b2FixtureDef definition;
  definition.shape = shape.get();
  definition.friction = material.friction;
  definition.restitution = material.bounciness;
  definition.userData.pointer = reinterpret_cast<uintptr_t>(this);
  fixture = (body ? body->handle : standIn)->CreateFixture(&definition);
  if (body) body->UpdateMass();
}

void Collider::Unbuild() {
  if (triggerProxy) PhysicsWorld::Get().RemoveTrigger(*this);
  if (standIn) PhysicsWorld::Get().Solver().DestroyBody(std::exchange(standIn, nullptr));
  if (body) {
    std::erase(body->colliders, this);
    if (fixture) {
      body->handle->DestroyFixture(fixture);
      body->UpdateMass();
    }
  }
  fixture = nullptr;
  shape.reset();
  body = nullptr;
}

// Unbuild has to come first: OnMoved queues nothing while `body` is set. The null shape then makes
// Refresh build anew.
void Collider::LoseBody() {
  Unbuild();
  OnMoved();
}

void Collider::Refresh() {
  if (!present) return;
  if (!shape || body != Owner().GetInParents<RigidBody>() || !NearlyEqual(place, PlaceOnCarrier())) Build();
}

void Collider::FollowObject(bool atOnce) {
  moved = false;
  Refresh();
  if (body) return;
  if (triggerProxy) PhysicsWorld::Get().PlaceTrigger(*this);
  if (!standIn) return;

  const Pose pose = Pose::Of(Owner());
  const Vec2 shift = pose.position - FromBox(standIn->GetPosition());
  const float turn = Radians(DeltaAngle(Degrees(standIn->GetAngle()), pose.rotation));
  const bool tooFar = shift.Length() > b2_maxTranslation || std::abs(turn) > b2_maxRotation;
  // Box2D moves a body by at most b2_maxTranslation and b2_maxRotation in a step, and a static one
  // not at all, so a velocity would not get these there.
  if (atOnce || tooFar || standIn->GetType() == b2_staticBody) {
    standIn->SetTransform(ToBox(pose.position), Radians(pose.rotation));
  } else {
    // Covers the whole shift in one step and, unlike a jump, lets the solver push what is in the
    // way.
    standIn->SetLinearVelocity(ToBox(shift / Time::kStep));
    standIn->SetAngularVelocity(turn / Time::kStep);
  }
}

}  // namespace engine
