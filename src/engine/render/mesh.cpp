/*
 * Builds triangle lists out of paths and cuts triangles to a rectangle of uv. Both path builders
 * lay down one rung of two vertices per point, and each rung after the first closes a quad with
 * the one before. Vertices and indices grow together, and indices count from the start of the
 * mesh's own vertex list.
 */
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
    // The rung lengthens at a corner so that the band keeps its width: a right-angle turn has
    // cosine 0.71 and a rung 1.41 times as long. Turns beyond 120 degrees stop at twice.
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
  // The indices go first, while Count(vertices) is still the old count: after 4 vertices, 0, 1, 2
  // become 4, 5, 6.
  for (const int index : other.indices) indices.push_back(index + Count(vertices));
  vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
}

void Mesh::AddClipped(const Vertex& a, const Vertex& b, const Vertex& c, const Rect& uv) {
  // Three corners cut by four lines make at most seven.
  std::array<Vertex, 8> polygon{a, b, c};
  std::array<Vertex, 8> rest;
  size_t count = 3;
  const auto cut = [&](int axis, float limit, float sign) {
    size_t kept = 0;
    for (size_t i = 0; i < count; ++i) {
      const Vertex& from = polygon[i];
      const Vertex& to = polygon[(i + 1) % count];
      const float p = sign * ((axis == 0 ? from.uv.x : from.uv.y) - limit);
      const float q = sign * ((axis == 0 ? to.uv.x : to.uv.y) - limit);
      if (p >= 0) rest[kept++] = from;
      // A corner exactly on the line gives a product of zero; it was kept above, and a crossing
      // here would add it twice.
      if (p * q >= 0) continue;
      // From uv.x -1 to 3 with the limit at 0, p is -1 and q is 3, so the crossing lies at t =
      // 0.25.
      const float t = p / (p - q);
      rest[kept++] = {Lerp(from.position, to.position, t), Lerp(from.uv, to.uv, t), Lerp(from.color, to.color, t)};
    }
    std::swap(polygon, rest);
    count = kept;
  };
  cut(0, uv.min.x, 1);
  cut(0, uv.max.x, -1);
  cut(1, uv.min.y, 1);
  cut(1, uv.max.y, -1);
  if (count < 3) return;
  const int first = Count(vertices);
  vertices.insert(vertices.end(), polygon.begin(), polygon.begin() + static_cast<std::ptrdiff_t>(count));
  for (int i = 2; i < static_cast<int>(count); ++i) indices.insert(indices.end(), {first, first + i - 1, first + i});
}

}  // namespace engine
