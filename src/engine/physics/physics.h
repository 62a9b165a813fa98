#pragma once

#include <optional>

#include "engine/content/layers.h"
#include "engine/core/maths.h"
#include "engine/core/ref.h"

namespace engine {

class Collider;

struct RayHit {
  Ref<Collider> collider;
  Vec2 point;
  // Faces the ray's origin.
  Vec2 normal;
  float distance = 0;
};

// The physical world as a whole. Which layers meet, and which a ray sees by default, is in design/layers.yaml.
class Physics {
 public:
  static constexpr Vec2 kDefaultGravity{0, -9.81f};
  static constexpr Vec2 kUp{0, 1};
  static constexpr Vec2 kDown{0, -1};

  static Vec2 Gravity();
  static void SetGravity(Vec2 gravity);

  // The nearest solid; rays pass through triggers. A ray that starts inside a solid hits it at distance 0. A chain has
  // no inside, and is hit from either side.
  static std::optional<RayHit> CastRay(Vec2 origin, Vec2 direction, float length, LayerMask layers);
  static std::optional<RayHit> CastRay(Vec2 origin, Vec2 direction, float length);
};

}  // namespace engine
