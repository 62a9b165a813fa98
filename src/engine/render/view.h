#pragma once

#include <array>

#include "engine/core/maths.h"

namespace engine {

// How a camera sees the plane at one depth.
struct View {
  Affine toPixels;
  Vec2 size;  // of the target
};

// For each upright band of the target, the height in pixels below which nearer things hide everything.
class Skyline {
 public:
  static constexpr int kBands = 40;
  // Software renderers shade squares of this many pixels a side, so that is where edges are best cut.
  static constexpr float kBlock = 4;

  static float Floor(float height) { return std::floor(height / kBlock) * kBlock; }

  explicit Skyline(float width = 0) : width(width) {}

  float Left(int band) const { return std::ceil(width * static_cast<float>(band) / kBands / kBlock) * kBlock; }
  float Right(int band) const { return Left(band + 1); }
  float Height(int band) const { return heights[band]; }
  void Raise(int band, float height) { heights[band] = std::max(heights[band], Floor(height)); }

 private:
  float width;
  std::array<float, kBands> heights{};
};

}  // namespace engine
