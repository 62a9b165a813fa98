/*
 * Makes the Box2D shapes of box, circle, polygon and chain colliders. MakeShape gets the placement
 * on the carrier and works it into the points or the radius, since the shapes carry no scale.
 * Boxes and polygons go through Hull, which thins out its points as chains do. A null result means
 * too small, and the collider then stays without a fixture.
 */
#include "engine/content/schema.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

namespace engine {
namespace {

// Box2D stops the program at shapes too small to solve; here they become no shape at all.
constexpr float kShortestEdge = 4 * b2_linearSlop;

std::vector<b2Vec2> DistinctPoints(std::span<const Vec2> points, const Affine& place) {
  std::vector<b2Vec2> distinct;
  for (const Vec2 point : points) {
    const Vec2 placed = place.Point(point);
    // Measured from the last point kept, not the last seen: of points at 0, 0.6 and 1.2 shortest
    // edges along a line, the first and third stay.
    if (distinct.empty() || Distance(FromBox(distinct.back()), placed) > kShortestEdge)
      distinct.push_back(ToBox(placed));
  }
  return distinct;
}

std::unique_ptr<b2Shape> Hull(std::span<const Vec2> points, const Affine& place) {
  const std::vector<b2Vec2> corners = DistinctPoints(points, place);
  float area = 0;
  for (size_t i = 2; i < corners.size(); ++i) {
    // Sums a fan of triangles from the first corner, in either winding; a 1 by 1 square gives 0.5
    // + 0.5.
    area += std::abs(b2Cross(corners[i - 1] - corners[0], corners[i] - corners[0])) / 2;
  }
  // Written so that NaN fails too; fewer than three corners leave the area at 0.
  if (!(area > kShortestEdge * kShortestEdge)) return {};
  auto polygon = std::make_unique<b2PolygonShape>();
  polygon->Set(corners.data(), Count(corners));
  return polygon;
}

}  // namespace

ENGINE_COMPONENT(BoxCollider);

void BoxCollider::Describe(Schema<BoxCollider>& schema) {
  schema.Optional("size", &BoxCollider::size).Inherit<Collider>();
}

std::unique_ptr<b2Shape> BoxCollider::MakeShape(const Affine& place) const {
  const Vec2 half = size / 2;
  return Hull(std::array{-half, Vec2{half.x, -half.y}, half, Vec2{-half.x, half.y}}, place);
}

ENGINE_COMPONENT(CircleCollider);

void CircleCollider::Describe(Schema<CircleCollider>& schema) {
  schema.Optional("radius", &CircleCollider::radius).Inherit<Collider>();
}

std::unique_ptr<b2Shape> CircleCollider::MakeShape(const Affine& place) const {
  auto circle = std::make_unique<b2CircleShape>();
  circle->m_p = ToBox(place.origin);
  // A circle cannot become an ellipse, so the longer axis counts: radius 0.5 at scale (2, 3) gives
  // 1.5.
  circle->m_radius = radius * std::max(place.xAxis.Length(), place.yAxis.Length());
  if (!(circle->m_radius > kShortestEdge)) return {};
  return circle;
}

ENGINE_COMPONENT(PolygonCollider);

void PolygonCollider::Describe(Schema<PolygonCollider>& schema) {
  schema.Field("points", &PolygonCollider::SetPoints).Inherit<Collider>();
}

void PolygonCollider::SetPoints(std::vector<Vec2> value) {
  // Thrown before Reshape, so the old points and shape stay.
  if (value.size() < 3 || value.size() > b2_maxPolygonVertices) throw Error("a polygon has three to eight points");
  Reshape(points, std::move(value));
}

std::unique_ptr<b2Shape> PolygonCollider::MakeShape(const Affine& place) const { return Hull(points, place); }

ENGINE_COMPONENT(ChainCollider);

void ChainCollider::Describe(Schema<ChainCollider>& schema) {
  schema.Optional("points", &ChainCollider::points).Inherit<Collider>();
}

std::unique_ptr<b2Shape> ChainCollider::MakeShape(const Affine& place) const {
  if (IsTrigger()) throw Error("the chain on {} cannot be a trigger", Owner().Path());
  std::vector<b2Vec2> line = DistinctPoints(points, place);
  if (line.size() < 2) return {};
  // Box2D's chains face to the right of their direction.
  if (Cross(place.xAxis, place.yAxis) > 0) std::ranges::reverse(line);
  auto chain = std::make_unique<b2ChainShape>();
  // The outer neighbours continue the end segments straight: for (0, 0) and (1, 0) they are (-1,
  // 0) and (2, 0).
  chain->CreateChain(line.data(), Count(line), 2 * line[0] - line[1], 2 * line.back() - line[line.size() - 2]);
  return chain;
}

}  // namespace engine
