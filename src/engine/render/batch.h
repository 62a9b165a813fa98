#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/maths.h"

namespace engine {

class Texture;

// The triangles of one draw call.
struct Batch {
  struct Corner {
    Vec2 position;  // in pixels
    Vec2 uv;
    std::array<uint8_t, 4> color;  // premultiplied
  };

  Texture* texture = nullptr;
  bool blended = true;
  Rect clip;
  std::vector<Corner> corners;
  std::vector<uint32_t> indices;
  std::vector<Rect> footprint;  // a few rectangles that hold all its shapes
  float pixels = 0;
  Rect uvPerPixel;  // the least and the most among its shapes
  // Where a blended shape is opaque and hides all painted below it, in pixels. A picture's are where it is opaque at
  // its finest level: filtering may bring in less there.
  std::vector<Rect> hiding;

  // Whether any of its shapes may paint a pixel of `rect`.
  bool Touches(const Rect& rect) const {
    const Rect near = rect.Grown({1, 1});
    for (const Rect& piece : footprint) {
      if (!near.Intersection(piece).IsEmpty()) return true;
    }
    return false;
  }
};

}  // namespace engine
