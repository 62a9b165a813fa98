/*
 * Casts rays against the solver's solids and passes gravity through to it. A cast goes in stages:
 * solids around the origin, then the ray itself, then the same ray shifted a little sideways. Each
 * stage runs only if those before it found nothing.
 */
#include "engine/physics/physics.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

namespace engine {
namespace {

class NearestHit : public b2RayCastCallback {
 public:
  NearestHit(LayerMask layers, float length) : layers(layers), length(length) {}

  // Returning the fraction cuts the ray off there, so later reports can only be nearer and the
  // last one stored wins; -1 skips the fixture. With length 10, a hit at fraction 0.4 is at
  // distance 4.
  float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    constexpr float kIgnore = -1;
    Collider& collider = ColliderOf(*fixture);
    if (!layers.Has(collider.Owner().Layer())) return kIgnore;
    hit = RayHit{&collider, FromBox(point), FromBox(normal), fraction * length};
    return fraction;
  }

  std::optional<RayHit> hit;

 private:
  LayerMask layers;
  float length;
};

}  // namespace

Vec2 Physics::Gravity() { return FromBox(PhysicsWorld::Get().Solver().GetGravity()); }

void Physics::SetGravity(Vec2 gravity) { PhysicsWorld::Get().Solver().SetGravity(ToBox(gravity)); }

std::optional<RayHit> Physics::CastRay(Vec2 origin, Vec2 direction, float length, LayerMask layers) {
  direction = direction.Normalized();
  const Vec2 end = origin + direction * length;
  // Box2D cannot cast a ray that has no length.
  if (!origin.IsFinite() || !end.IsFinite() || end == origin) return std::nullopt;
  PhysicsWorld& world = PhysicsWorld::Get();
  world.PlaceNewColliders();

  NearestHit nearest(layers, length);
  // The tree finds candidates by padded bounds, so TestPoint has to decide.
  world.ForSolidsIn({ToBox(origin), ToBox(origin)}, [&](b2Fixture& fixture, int) {
    Collider& collider = ColliderOf(fixture);
    if (layers.Has(collider.Owner().Layer()) && fixture.TestPoint(ToBox(origin))) {
      nearest.hit = RayHit{&collider, origin, -direction, 0};
    }
  });
  if (!nearest.hit) world.Solver().RayCast(&nearest, ToBox(origin), ToBox(end));
  // Rounding lets a ray slip through the very point at which two edges of a chain meet.
  const Vec2 aside = direction.Perpendicular() * b2_linearSlop;
  if (!nearest.hit) world.Solver().RayCast(&nearest, ToBox(origin + aside), ToBox(end + aside));
  return nearest.hit;
}

std::optional<RayHit> Physics::CastRay(Vec2 origin, Vec2 direction, float length) {
  return CastRay(origin, direction, length, PhysicsWorld::Get().Layers().SeenByRays());
}

}  // namespace engine
