#pragma once

#include "engine/core/maths.h"

namespace engine {

// The drawable area in pixels: y up, origin at the bottom left.
class Screen {
 public:
  static Vec2 Size() { return size; }
  static float Width() { return size.x; }
  static float Height() { return size.y; }
  static float Aspect() { return size.x / size.y; }
  static void SetSize(Vec2 pixels) { size = {std::max(pixels.x, 1.0f), std::max(pixels.y, 1.0f)}; }

 private:
  static inline Vec2 size{1280, 720};
};

}  // namespace engine
