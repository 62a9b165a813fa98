#include "engine/render/mesh.h"

#include "engine/core/error.h"

namespace engine {
namespace {

// Keeps the point of a sharp corner within twice the width.
constexpr float kLeastCornerCosine = 0.5f;

// Adds a rung, and the quad back to the rung before.
void AddRung(Mesh& mesh, const Vertex& upper, const Vertex& lower) {
  const int n = Count(mesh.vertices);
  mesh.vertices.insert(mesh.vertices.end(), {upper, lower});
  if (n > 0) mesh.indices.insert(mesh.indices.end(), {n - 2, n - 1, n, n - 1, n + 1, n});
}

}  // namespace

Mesh Mesh::Strip(std::span<const Vec2> path, float above, float below, float tileLength) {
  Mesh mesh;
  float travelled = 0;
  for (size_t i = 0; i < path.size(); ++i) {
    const Vec2 in = i > 0 ? path[i] - path[i - 1] : Vec2{};
    const Vec2 out = i + 1 < path.size() ? path[i + 1] - path[i] : Vec2{};
    const Vec2 along = (in.Normalized() + out.Normalized()).Normalized();
    const float cosine = std::max({Dot(along, in.Normalized()), Dot(along, out.Normalized()), kLeastCornerCosine});
    const Vec2 up = along.Perpendicular() / cosine;
    travelled += in.Length();
    const float u = travelled / tileLength;
    AddRung(mesh, {path[i] + up * above, {u, 1}}, {path[i] - up * below, {u, 0}});
  }
  return mesh;
}

Mesh Mesh::Under(std::span<const Vec2> path, float fromDepth, float toDepth, Vec2 tileSize, Color top, Color bottom) {
  Mesh mesh;
  for (const Vec2 point : path) {
    const auto at = [&](float depth, Color color) {
      return Vertex{{point.x, point.y - depth}, {point.x / tileSize.x, (point.y - depth) / tileSize.y}, color};
    };
    AddRung(mesh, at(fromDepth, top), at(toDepth, bottom));
  }
  return mesh;
}

void Mesh::Append(const Mesh& other) {
  for (const int index : other.indices) indices.push_back(index + Count(vertices));
  vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
}

}  // namespace engine
