#pragma once

#include <vector>

#include "engine/core/maths.h"

namespace engine {

enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InOutSine,
  OutExpo,
  InBack,
  OutBack,
  OutElastic,
};

// Maps progress, clamped to 0..1, to a value that starts at 0 and ends at 1.
float Eased(Ease ease, float progress);

// A smooth curve through keys of (time, value) that never overshoots them, and is flat outside them.
class Curve {
 public:
  Curve() = default;
  // Throws unless the times rise.
  explicit Curve(std::vector<Vec2> keys);

  float Evaluate(float time) const;
  float EndTime() const { return keys.empty() ? 0 : keys.back().x; }

 private:
  float SlopeAt(size_t key) const;

  std::vector<Vec2> keys;
};

}  // namespace engine
