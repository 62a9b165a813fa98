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
  static constexpr int kBands = 48;

  explicit Skyline(float width = 0) : width(width) {}

  float Left(int band) const { return Round(width * static_cast<float>(band) / kBands); }
  float Right(int band) const { return Left(band + 1); }
  float Height(int band) const { return heights[band]; }
  void Raise(int band, float height) { heights[band] = std::max(heights[band], std::floor(height)); }

 private:
  float width;
  std::array<float, kBands> heights{};
};

}  // namespace engine
