#pragma once

#include "engine/physics/rigid_body.h"

class b2Fixture;
class b2Shape;
struct b2Transform;

namespace engine {

// Two surfaces rub with the root of their frictions' product, and bounce as the bouncier one does.
struct PhysicsMaterial {
  static void Describe(Schema<PhysicsMaterial>& schema);

  std::string name;
  float friction = 0.8f;
  float bounciness = 0;
};

// What OnCollisionEnter, OnCollisionStay and OnCollisionExit are told.
struct Collision {
  Collider& own;
  Collider& other;
  Vec2 point;
  // Points from the other collider to the own one.
  Vec2 normal;
};

// A shape, scaled with its object: a solid, or a trigger that only raises notices. It is part of the nearest body on or
// above its object. Without one it costs nothing while it stands still, and pushes bodies when its object is moved.
// Notices go to the components of the collider's object and of its body's.
class Collider : public Component {
 public:
  static void Describe(Schema<Collider>& schema);
  ~Collider() override;

  Ref<RigidBody> AttachedBody() const { return body; }
  bool IsTrigger() const { return trigger; }
  void SetTrigger(bool value) { Reshape(trigger, value); }
  Vec2 Offset() const { return offset; }
  void SetOffset(Vec2 value) { Reshape(offset, value); }
  // The upright rectangle around it. A chain counts with all its segments.
  Rect WorldBounds() const;
  const PhysicsMaterial& Material() const { return material; }
  // Acts on the contacts that it already has too.
  void SetMaterial(PhysicsMaterial value);

 protected:
  Collider();

  template <class Value>
  void Reshape(Value& field, Value value) {
    field = std::move(value);
    if (present) Build();
  }

 private:
  friend class ContactNotices;
  friend class PhysicsWorld;
  friend class RigidBody;

  // `place` takes the collider's own coordinates to those of what carries it. Null for a shape too small to solve.
  virtual std::unique_ptr<b2Shape> MakeShape(const Affine& place) const = 0;

  void OnPrepare() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnMoved() override;

  Affine PlaceOnCarrier() const;
  b2Transform CarrierTransform() const;
  void Build();
  void Unbuild();
  void LoseBody();
  // Builds again when the body, the scale or the place on the body has changed.
  void Refresh();
  // Without a body: goes where the object is, within the next step or at once.
  void FollowObject(bool atOnce);

  bool trigger = false;
  Vec2 offset;
  PhysicsMaterial material;

  bool present = false;
  bool moved = false;
  int64_t builtAtStep = 0;
  Affine place;
  Ref<RigidBody> body;
  std::unique_ptr<b2Shape> shape;
  // A solid lives in the solver, on its body or on a stand-in for one; a trigger lives in the world's own tree.
  b2Fixture* fixture = nullptr;
  b2Body* standIn = nullptr;
  std::optional<int> triggerProxy;
};

class BoxCollider : public Collider {
 public:
  static void Describe(Schema<BoxCollider>& schema);

  Vec2 Size() const { return size; }
  void SetSize(Vec2 value) { Reshape(size, value); }

 private:
  std::unique_ptr<b2Shape> MakeShape(const Affine& place) const override;

  Vec2 size{1, 1};
};

class CircleCollider : public Collider {
 public:
  static void Describe(Schema<CircleCollider>& schema);

  float Radius() const { return radius; }
  void SetRadius(float value) { Reshape(radius, value); }

 private:
  std::unique_ptr<b2Shape> MakeShape(const Affine& place) const override;

  float radius = 0.5f;
};

// The convex hull of three to eight points.
class PolygonCollider : public Collider {
 public:
  static void Describe(Schema<PolygonCollider>& schema);

  void SetPoints(std::vector<Vec2> value);

 private:
  std::unique_ptr<b2Shape> MakeShape(const Affine& place) const override;

  std::vector<Vec2> points;
};

// A surface without seams through any number of points. Running from left to right, it carries what lies on top.
class ChainCollider : public Collider {
 public:
  static void Describe(Schema<ChainCollider>& schema);

  const std::vector<Vec2>& Points() const { return points; }
  void SetPoints(std::vector<Vec2> value) { Reshape(points, std::move(value)); }

 private:
  std::unique_ptr<b2Shape> MakeShape(const Affine& place) const override;

  std::vector<Vec2> points;
};

}  // namespace engine
