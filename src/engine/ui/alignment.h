#pragma once

#include "engine/core/maths.h"

namespace engine {

enum class Alignment { BottomLeft, Bottom, BottomRight, Left, Center, Right, TopLeft, Top, TopRight };

// From (0, 0) for the bottom left to (1, 1) for the top right.
constexpr Vec2 Fractions(Alignment alignment) {
  const int index = static_cast<int>(alignment);
  // NOLINTNEXTLINE(bugprone-integer-division): the row of a 3x3 grid.
  return Vec2{static_cast<float>(index % 3), static_cast<float>(index / 3)} / 2;
}

}  // namespace engine
