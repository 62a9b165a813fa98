#pragma once

#include <box2d/box2d.h>

#include <optional>

#include "engine/physics/contact_notices.h"
#include "engine/physics/layer_rules.h"
#include "engine/scene/system.h"

// For the files of this folder only: the rest of the program never sees Box2D.
namespace engine {

class Joint;
class RigidBody;
class SmoothMotion;

inline b2Vec2 ToBox(Vec2 vector) { return {vector.x, vector.y}; }
inline Vec2 FromBox(b2Vec2 vector) { return {vector.x, vector.y}; }
inline Collider& ColliderOf(b2Fixture& fixture) { return *reinterpret_cast<Collider*>(fixture.GetUserData().pointer); }
inline Joint* JointOf(b2Joint& joint) { return reinterpret_cast<Joint*>(joint.GetUserData().pointer); }

// Steps the solver and keeps it in line with the scene. Triggers are kept out of the solver, which visits each of its
// bodies in every step: they have a tree of their own that only moving things search, so pickups cost nothing.
class PhysicsWorld : public System, private b2ContactFilter, private b2DestructionListener {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  static PhysicsWorld& Get();

  b2World& Solver() { return solver; }
  // What joints hold on to when they hold on to the world.
  b2Body& Fixed() { return *fixed; }
  ContactNotices& Notices() { return notices; }
  const LayerRules& Layers();

  void PlaceTrigger(Collider& trigger);
  void RemoveTrigger(Collider& trigger);
  // A collider moved between its creation and its first step has jumped, not travelled.
  void PlaceNewColliders();

  // Calls `visit(fixture, piece)` for each piece of a solid that may reach into the box.
  template <class Visit>
  void ForSolidsIn(const b2AABB& box, Visit visit) const {
    const b2BroadPhase& tree = solver.GetContactManager().m_broadPhase;
    Search(tree, box, [&](void* entry) {
      const auto& proxy = *static_cast<b2FixtureProxy*>(entry);
      visit(*proxy.fixture, proxy.childIndex);
    });
  }

  // The components enter and leave these lists by themselves.
  std::vector<RigidBody*> bodies;
  std::vector<SmoothMotion*> smoothed;
  std::vector<Ref<Collider>> prepared;
  std::vector<Ref<Collider>> moved;
  std::vector<Ref<Joint>> looseJoints;
  int64_t steps = 0;

 private:
  template <class Tree, class Visit>
  static void Search(const Tree& tree, const b2AABB& box, Visit visit) {
    struct Visitor {
      bool QueryCallback(int proxy) {
        visit(tree.GetUserData(proxy));
        return true;
      }
      const Tree& tree;
      Visit& visit;
    } visitor{tree, visit};
    tree.Query(&visitor, box);
  }

  void BeforeSteps() override { Show(1); }
  void Solve() override;
  void AfterSteps() override;

  bool ShouldCollide(b2Fixture* first, b2Fixture* second) override;
  void SayGoodbye(b2Joint* joint) override;
  void SayGoodbye(b2Fixture*) override {}

  void DropNeverEnabled();
  void Show(float fraction);
  void ReportSolidContacts();
  void ReportOverlaps(Collider& collider);
  bool MayMeet(const Collider& first, const Collider& second);
  static b2AABB Bounds(const Collider& collider);
  static bool Overlap(const Collider& trigger, const b2Shape& shape, int piece, const b2Transform& transform);
  static bool Overlap(const Collider& first, const Collider& second);
  static bool StillTouches(const Collider& first, const Collider& second);

  b2World solver;
  b2Body* fixed;
  b2DynamicTree triggers;
  bool triggersAdded = false;
  ContactNotices notices;
  std::optional<LayerRules> layers;
};

}  // namespace engine
