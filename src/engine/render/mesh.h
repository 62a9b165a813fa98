#pragma once

#include "engine/render/painter.h"

namespace engine {

// Triangles in world units. One unit of uv is one whole repeating picture.
struct Mesh {
  // A band along `path`, reaching `above` to its left and `below` to its right. v runs 0..1 upwards across it, and u
  // grows by 1 every `tileLength`.
  static Mesh Strip(std::span<const Vec2> path, float above, float below, float tileLength);
  // The ground under `path`, which runs left to right, from `fromDepth` to `toDepth` below it. Its picture is laid
  // out in upright tiles of `tileSize`, and its colour runs from `top` to `bottom`.
  static Mesh Under(std::span<const Vec2> path, float fromDepth, float toDepth, Vec2 tileSize, Color top = {},
                    Color bottom = {});

  void Append(const Mesh& other);
  // Adds the part of the triangle abc whose uv lies in `uv`.
  void AddClipped(const Vertex& a, const Vertex& b, const Vertex& c, const Rect& uv);

  std::vector<Vertex> vertices;
  std::vector<int> indices;  // three a triangle
};

}  // namespace engine
