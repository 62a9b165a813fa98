/*
 * Shapes progress over time, by a named ease or by a curve through authored points. Eased clamps
 * its input and derives the out and in-out forms from the matching in form. Curve checks its keys
 * once when constructed, and Evaluate relies on that order to find the two keys around a time and
 * blend between them.
 */
#include "engine/core/curve.h"

#include "engine/core/error.h"

namespace engine {

float Eased(Ease ease, float progress) {
  constexpr float kOvershoot = 1.70158f;
  const float t = Clamp01(progress);
  const auto out = [t](Ease in) { return 1 - Eased(in, 1 - t); };
  const auto inOut = [t](Ease in) { return t < 0.5f ? Eased(in, 2 * t) / 2 : 1 - Eased(in, 2 - 2 * t) / 2; };
  // Makes both ends exact: OutExpo would otherwise stop at 1 - 1/1024.
  if (t == 0 || t == 1) return t;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return out(Ease::InQuad);
    case Ease::InOutQuad:
      return inOut(Ease::InQuad);
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return out(Ease::InCubic);
    case Ease::InOutCubic:
      return inOut(Ease::InCubic);
    case Ease::InOutSine:
      return (1 - std::cos(kPi * t)) / 2;
    case Ease::OutExpo:
      return 1 - std::exp2(-10 * t);
    case Ease::InBack:
      return t * t * ((kOvershoot + 1) * t - kOvershoot);
    case Ease::OutBack:
      return out(Ease::InBack);
    case Ease::OutElastic:
      return 1 + std::exp2(-10 * t) * std::sin((10 * t - 0.75f) * 2 * kPi / 3);
  }
  return t;
}

Curve::Curve(std::vector<Vec2> points) : keys(std::move(points)) {
  // Equal times are refused too, since the slopes and Evaluate divide by the time between keys.
  if (std::ranges::adjacent_find(keys, std::greater_equal(), &Vec2::x) != keys.end()) {
    throw Error("a curve's times must rise");
  }
}

// The harmonic mean of the neighbouring chords' slopes keeps each piece monotonic.
float Curve::SlopeAt(size_t key) const {
  const auto chord = [&](size_t from) { return (keys[from + 1].y - keys[from].y) / (keys[from + 1].x - keys[from].x); };
  // Needs at least two keys. At either end both chords are the same one, so its slope is the
  // result. Slopes of 1 and 3 give 1.5, while a peak, a dip or a flat side gives 0.
  const float before = chord(key == 0 ? 0 : key - 1), after = chord(std::min(key, keys.size() - 2));
  return before * after > 0 ? 2 * before * after / (before + after) : 0;
}

float Curve::Evaluate(float time) const {
  if (keys.empty()) return 0;
  const size_t next = std::ranges::upper_bound(keys, time, {}, &Vec2::x) - keys.begin();
  if (next == 0) return keys.front().y;
  if (next == keys.size()) return keys.back().y;

  const Vec2 from = keys[next - 1], span = keys[next] - from;
  const float t = (time - from.x) / span.x, u = 1 - t;
  // The first part eases from one value to the other with level ends, and the second bends it to
  // the slope at each key without moving the ends, as t * u is 0 there.
  return from.y + span.y * t * t * (3 - 2 * t) + span.x * t * u * (SlopeAt(next - 1) * u - SlopeAt(next) * t);
}

}  // namespace engine
