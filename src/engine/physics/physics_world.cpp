/*
 * Steps the solver and keeps scene and solver in agreement. Solve takes in poses, colliders and
 * waiting joints, steps, writes the new poses back to the objects, then gathers and delivers
 * contact notices. Solids meet inside the solver, filtered by ShouldCollide; triggers sit in a
 * separate tree and are tested by ReportOverlaps. Between steps, Show places objects at a blend of
 * their last two poses.
 */
#include "engine/physics/physics_world.h"

#include "engine/physics/collider.h"
#include "engine/physics/joints.h"
#include "engine/physics/physics.h"

namespace engine {
namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

// Set and cleared by the world itself, so Get throws outside its lifetime.
PhysicsWorld* current = nullptr;

}  // namespace

ENGINE_SYSTEM(PhysicsWorld, Physics);

PhysicsWorld::PhysicsWorld() : solver(ToBox(Physics::kDefaultGravity)) {
  const b2BodyDef definition;
  fixed = solver.CreateBody(&definition);
  solver.SetContactFilter(this);
  solver.SetDestructionListener(this);
  current = this;
}

PhysicsWorld::~PhysicsWorld() { current = nullptr; }

PhysicsWorld& PhysicsWorld::Get() {
  if (!current) throw Error("physics is not running");
  return *current;
}

const LayerRules& PhysicsWorld::Layers() { return layers ? *layers : layers.emplace(); }

void PhysicsWorld::Solve() {
  // A fault in the rules must not be thrown from inside the solver.
  if (!bodies.empty()) Layers();
  DropNeverEnabled();
  // An object nobody moved records its latest pose again, so that each step records one for it
  // either way.
  for (SmoothMotion* object : smoothed) {
    object->poses.Record(object->poses.TakeOutsideMove(object->Owner()).value_or(object->poses.Latest()));
  }
  for (RigidBody* body : bodies) {
    body->FollowObject();
    // FollowObject has to come first: a move by hand wakes a dynamic body, whose colliders then
    // need refreshing.
    if (!body->IsAwake()) continue;
    // Runs over a copy, so that Refresh may change the body's list.
    for (Collider* collider : std::vector(body->colliders)) collider->Refresh();
  }
  PlaceNewColliders();
  // PlaceNewColliders has taken out the new ones, so these have travelled. The list is emptied
  // here, and whatever joins it from now on waits for the next step.
  const std::vector<Ref<Collider>> travelling = std::exchange(moved, {});
  for (const Ref<Collider>& collider : travelling) collider->FollowObject(false);
  // Joints come after bodies and colliders, because they take hold of both bodies where they
  // stand.
  for (const Ref<Joint>& joint : std::exchange(looseJoints, {})) {
    if (joint) Guarded([&] { joint->Build(); });
  }

  solver.Step(Time::kStep, kVelocityIterations, kPositionIterations);
  ++steps;

  for (RigidBody* body : bodies) {
    body->poses.Record({FromBox(body->handle->GetPosition()), Degrees(body->handle->GetAngle())});
    body->poses.Show(body->Owner(), 1);
    for (Collider* collider : body->colliders) {
      if (collider->triggerProxy) PlaceTrigger(*collider);
    }
  }
  ReportSolidContacts();
  for (RigidBody* body : bodies) {
    // A sleeping body has not moved, so it can only have met something new if a trigger was added
    // or came to it; a travelling trigger reports for itself below.
    if (!body->IsAwake() && !triggersAdded) continue;
    for (Collider* collider : body->colliders) ReportOverlaps(*collider);
  }
  triggersAdded = false;
  for (const Ref<Collider>& collider : travelling) {
    ReportOverlaps(*collider);
    if (!collider->standIn) continue;
    collider->standIn->SetLinearVelocity(b2Vec2_zero);
    collider->standIn->SetAngularVelocity(0);
  }
  // Renewing needs all of this step's reports. Delivery is last, so that a receiver can add or
  // remove bodies without upsetting the loops above.
  notices.Renew(&StillTouches);
  notices.Deliver();
}

// An object that switches itself off while it is being created never tells the colliders that were built early.
void PhysicsWorld::DropNeverEnabled() {
  for (const Ref<Collider>& collider : std::exchange(prepared, {})) {
    if (!collider || collider->IsRunning()) continue;
    // May run once for each collider of the same body; a repeat finds the body disabled and off
    // the list, and changes nothing.
    if (collider->body && !collider->body->IsRunning()) collider->body->OnDisable();
    collider->OnDisable();
  }
}

void PhysicsWorld::AfterSteps() { Show(Time::StepFraction()); }

// Outside moves are collected first, or a body carried by its parent would look as if it had been moved by hand.
void PhysicsWorld::Show(float fraction) {
  for (RigidBody* body : bodies) body->FollowObject();
  for (SmoothMotion* object : smoothed) {
    if (const std::optional<Pose> pose = object->poses.TakeOutsideMove(object->Owner())) object->poses.JumpTo(*pose);
  }
  for (RigidBody* body : bodies) body->poses.Show(body->Owner(), fraction);
  for (SmoothMotion* object : smoothed) object->poses.Show(object->Owner(), fraction);
}

void PhysicsWorld::PlaceNewColliders() {
  std::erase_if(moved, [&](const Ref<Collider>& collider) {
    // With `steps` at 5, a collider built at step 5 jumps now, while one built at step 4 stays in
    // the list and travels in Solve.
    if (collider && collider->builtAtStep < steps) return false;
    if (collider) collider->FollowObject(true);
    return true;
  });
}

void PhysicsWorld::PlaceTrigger(Collider& trigger) {
  if (trigger.triggerProxy) {
    triggers.MoveProxy(*trigger.triggerProxy, Bounds(trigger), b2Vec2_zero);
  } else {
    trigger.triggerProxy = triggers.CreateProxy(Bounds(trigger), &trigger);
    // The new trigger may lie around a sleeping body, so the next round of reports includes the
    // sleepers.
    triggersAdded = true;
  }
}

// Needs a trigger that has a proxy. Emptying the field lets PlaceTrigger make a new one later.
void PhysicsWorld::RemoveTrigger(Collider& trigger) { triggers.DestroyProxy(*std::exchange(trigger.triggerProxy, {})); }

// Takes the place of Box2D's own category and group filter.
bool PhysicsWorld::ShouldCollide(b2Fixture* first, b2Fixture* second) {
  return MayMeet(ColliderOf(*first), ColliderOf(*second));
}

// Box2D calls this for joints that go down with a destroyed body. A body's rail has no user data,
// hence the test.
void PhysicsWorld::SayGoodbye(b2Joint* joint) {
  if (Joint* owner = JointOf(*joint)) owner->handle = nullptr;
}

bool PhysicsWorld::MayMeet(const Collider& first, const Collider& second) {
  // Two colliders without a body both hold null there, which must not make them one thing.
  const bool oneThing = &first == &second || (first.body && first.body == second.body);
  return !oneThing && Layers().Meet(first.Owner().Layer(), second.Owner().Layer());
}

void PhysicsWorld::ReportSolidContacts() {
  for (b2Contact* contact = solver.GetContactList(); contact; contact = contact->GetNext()) {
    if (!contact->IsTouching()) continue;
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    // The normal points from fixture A to fixture B, so the order of the two colliders matters.
    notices.Report(ColliderOf(*contact->GetFixtureA()), ColliderOf(*contact->GetFixtureB()),
                   FromBox(manifold.points[0]), FromBox(manifold.normal));
  }
}

void PhysicsWorld::ReportOverlaps(Collider& collider) {
  if (!collider.shape) return;
  const b2AABB bounds = Bounds(collider);
  Search(triggers, bounds, [&](void* entry) {
    Collider& trigger = *static_cast<Collider*>(entry);
    if (MayMeet(collider, trigger) && Overlap(collider, trigger)) notices.Report(collider, trigger);
  });
  // The trigger tree holds no solids, so a trigger must also search the solver's tree.
  if (!collider.trigger) return;
  ForSolidsIn(bounds, [&](b2Fixture& fixture, int piece) {
    Collider& solid = ColliderOf(fixture);
    if (MayMeet(collider, solid) && Overlap(collider, *fixture.GetShape(), piece, fixture.GetBody()->GetTransform())) {
      notices.Report(collider, solid);
    }
  });
}

// Pairs at rest are not found again by the step: overlaps are tested here, and a frozen body keeps its contacts.
bool PhysicsWorld::StillTouches(const Collider& first, const Collider& second) {
  if (!first.shape || !second.shape) return false;
  if (first.trigger || second.trigger) return Overlap(first, second);
  const auto isFixed = [](const Collider& collider) {
    return !collider.body || collider.body->GetConstraint() == Constraint::FreezeAll;
  };
  // A pair with a movable body stays in the solver's contact list even when asleep, and is
  // reported from there; only pairs without one are kept here.
  return isFixed(first) && isFixed(second);
}

// Needs a shape. A chain has one piece per edge, so the box grows from piece 0 to cover them all.
b2AABB PhysicsWorld::Bounds(const Collider& collider) {
  const b2Transform transform = collider.CarrierTransform();
  b2AABB bounds;
  collider.shape->ComputeAABB(&bounds, transform, 0);
  for (int piece = 1; piece < collider.shape->GetChildCount(); ++piece) {
    b2AABB box;
    collider.shape->ComputeAABB(&box, transform, piece);
    bounds.Combine(box);
  }
  return bounds;
}

bool PhysicsWorld::Overlap(const Collider& trigger, const b2Shape& shape, int piece, const b2Transform& transform) {
  return b2TestOverlap(trigger.shape.get(), 0, &shape, piece, trigger.CarrierTransform(), transform);
}

bool PhysicsWorld::Overlap(const Collider& first, const Collider& second) {
  // At least one of the two must be a trigger: if the first is not, the second is taken for it.
  const auto [trigger, other] = first.trigger ? std::pair(&first, &second) : std::pair(&second, &first);
  if (other->trigger) return Overlap(*trigger, *other->shape, 0, other->CarrierTransform());
  // Through the solver's tree, which finds the few pieces of a long chain that matter.
  bool found = false;
  Get().ForSolidsIn(Bounds(*trigger), [&, trigger = trigger, other = other](b2Fixture& fixture, int piece) {
    // The search cannot be stopped early, so pieces after the first hit are passed over.
    if (found || &fixture != other->fixture) return;
    found = Overlap(*trigger, *fixture.GetShape(), piece, fixture.GetBody()->GetTransform());
  });
  return found;
}

}  // namespace engine
