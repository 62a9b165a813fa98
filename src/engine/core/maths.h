/*
 * Scalar helpers and plane geometry on floats. The scalar part settles the awkward inputs, such as
 * equal bounds, overflow and not-a-number, and the rest builds on it. Vec2 carries the arithmetic,
 * Rect is a pair of corners, and Affine moves both between planes. Angles are in degrees and are
 * turned into radians only at the trigonometric calls.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

namespace engine {

constexpr float kPi = std::numbers::pi_v<float>;

constexpr float Radians(float degrees) { return degrees * (kPi / 180); }
constexpr float Degrees(float radians) { return radians * (180 / kPi); }

// Unlike std::clamp, defined when low > high: the lower bound is tested first.
template <class T>
constexpr T Clamp(T value, std::type_identity_t<T> low, std::type_identity_t<T> high) {
  // Not-a-number fails both tests and comes back unchanged. Only `value` fixes T, so integer
  // bounds can be given for a float.
  return value < low ? low : value > high ? high : value;
}
constexpr float Clamp01(float value) { return Clamp(value, 0, 1); }

template <class T>
constexpr T LerpUnclamped(T from, T to, float t) {
  // A `t` outside 0..1 carries on past the ends.
  return from + (to - from) * t;
}
constexpr float Lerp(float from, float to, float t) { return LerpUnclamped(from, to, Clamp01(t)); }
constexpr float InverseLerp(float from, float to, float value) {
  // Equal ends would divide by zero. Falling ranges work too: from 10 to 0, the value 7.5 gives
  // -2.5 / -10 = 0.25.
  return from == to ? 0 : Clamp01((value - from) / (to - from));
}
constexpr float MoveTowards(float from, float to, float step) {
  // min and max stop the step at `to`: from 5 towards 0 by 7 gives max(-2, 0) = 0.
  return to > from ? std::min(from + step, to) : std::max(from - step, to);
}
// 1 for zero.
constexpr float Sign(float value) { return value < 0 ? -1.0f : 1.0f; }
// `value` wrapped into [0, length).
inline float Wrap(float value, float length) {
  // Rounding down, not towards zero, brings negatives up: for -30 and 360 the floor is -1, which
  // gives 330.
  const float wrapped = value - std::floor(value / length) * length;
  // A tiny negative value can round to `length` itself, which lies outside the range and becomes
  // 0. So does the not-a-number that a zero length yields.
  return wrapped >= 0 && wrapped < length ? wrapped : 0;
}
// The shortest turn from one angle to another, in [-180, 180).
inline float DeltaAngle(float from, float to) { return Wrap(to - from + 180, 360) - 180; }
// Goes the short way round: from 350 to 10 the turn is 20, so halfway is 360. The result is not
// wrapped.
inline float LerpAngle(float from, float to, float t) { return from + DeltaAngle(from, to) * Clamp01(t); }

// Conversions to int saturate, and give 0 for not-a-number.
constexpr int Saturate(int64_t value) {
  return static_cast<int>(Clamp(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
inline int TruncateToInt(double value) {
  // Has to come first, as Clamp lets not-a-number through to the cast.
  if (std::isnan(value)) return 0;
  return static_cast<int>(Clamp(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
// Ties go to the even neighbour.
inline float Round(float value) { return std::nearbyint(value); }
inline int RoundToInt(double value) { return TruncateToInt(std::nearbyint(value)); }
inline int FloorToInt(double value) { return TruncateToInt(std::floor(value)); }
inline int CeilToInt(double value) { return TruncateToInt(std::ceil(value)); }
// These three compute in 64 bits, where no sum, difference or product of two ints overflows before
// it is clamped.
constexpr int SaturatingAdd(int a, int b) { return Saturate(int64_t{a} + b); }
constexpr int SaturatingSubtract(int a, int b) { return Saturate(int64_t{a} - b); }
constexpr int SaturatingMultiply(int a, int b) { return Saturate(int64_t{a} * b); }

struct Vec2 {
  float x = 0;
  float y = 0;

  constexpr bool operator==(const Vec2&) const = default;
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator+(Vec2 other) const { return {x + other.x, y + other.y}; }
  constexpr Vec2 operator-(Vec2 other) const { return {x - other.x, y - other.y}; }
  constexpr Vec2 operator*(Vec2 other) const { return {x * other.x, y * other.y}; }
  constexpr Vec2 operator*(float factor) const { return {x * factor, y * factor}; }
  constexpr Vec2 operator/(float divisor) const { return {x / divisor, y / divisor}; }
  constexpr Vec2& operator+=(Vec2 other) { return *this = *this + other; }
  constexpr Vec2& operator-=(Vec2 other) { return *this = *this - other; }
  constexpr Vec2& operator*=(float factor) { return *this = *this * factor; }

  float Length() const { return std::sqrt(x * x + y * y); }
  // Zero stays zero.
  Vec2 Normalized() const {
    const float length = Length();
    // Vectors this short count as zero, which also avoids dividing by a vanishing length.
    return length > 1e-5f ? *this / length : Vec2{};
  }
  // A quarter turn counter-clockwise.
  constexpr Vec2 Perpendicular() const { return {-y, x}; }
  Vec2 Rotated(float degrees) const {
    return *this * std::cos(Radians(degrees)) + Perpendicular() * std::sin(Radians(degrees));
  }
  // Degrees counter-clockwise from the x axis.
  float Angle() const { return Degrees(std::atan2(y, x)); }
  bool IsFinite() const { return std::isfinite(x) && std::isfinite(y); }
};

constexpr Vec2 operator*(float factor, Vec2 vector) { return vector * factor; }
constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
// Positive when `b` lies counter-clockwise of `a`, zero when they are parallel.
constexpr float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
inline float Distance(Vec2 a, Vec2 b) { return (b - a).Length(); }
constexpr Vec2 Lerp(Vec2 from, Vec2 to, float t) { return LerpUnclamped(from, to, Clamp01(t)); }
inline Vec2 MoveTowards(Vec2 from, Vec2 to, float step) {
  const float distance = Distance(from, to);
  // The test for zero matters when `step` is negative: equal points would otherwise divide by
  // zero.
  return distance <= step || distance == 0 ? to : from + (to - from) / distance * step;
}

// A point with depth: what a camera or a stored position needs.
struct Vec3 {
  float x = 0;
  float y = 0;
  float z = 0;

  constexpr bool operator==(const Vec3&) const = default;
  constexpr Vec2 XY() const { return {x, y}; }
};

struct Rect {
  Vec2 min;
  Vec2 max;

  constexpr bool operator==(const Rect&) const = default;
  constexpr Vec2 Size() const { return max - min; }
  constexpr Vec2 Center() const { return (min + max) / 2; }
  // Zero width or height counts as empty here, though Contains and Overlaps include the edges. Two
  // rectangles that just touch thus overlap, yet their intersection is empty.
  constexpr bool IsEmpty() const { return min.x >= max.x || min.y >= max.y; }
  constexpr bool Contains(Vec2 point) const {
    return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
  }
  constexpr bool Overlaps(const Rect& other) const {
    return min.x <= other.max.x && max.x >= other.min.x && min.y <= other.max.y && max.y >= other.min.y;
  }
  // Rectangles that lie apart give a min beyond the max, which IsEmpty reports.
  constexpr Rect Intersection(const Rect& other) const {
    return {{std::max(min.x, other.min.x), std::max(min.y, other.min.y)},
            {std::min(max.x, other.max.x), std::min(max.y, other.max.y)}};
  }
  constexpr Rect Including(Vec2 point) const {
    return {{std::min(min.x, point.x), std::min(min.y, point.y)}, {std::max(max.x, point.x), std::max(max.y, point.y)}};
  }
  constexpr Rect Grown(Vec2 margin) const { return {min - margin, max + margin}; }
  constexpr Rect Moved(Vec2 by) const { return {min + by, max + by}; }
};

// Maps one plane to another by the images of its axes and origin.
struct Affine {
  Vec2 xAxis{1, 0};
  Vec2 yAxis{0, 1};
  Vec2 origin;

  // Scales first, then turns, then moves. Position (5, 0), 90 degrees and scale (2, 1) take the
  // point (1, 0) to about (5, 2).
  static Affine From(Vec2 position, float degrees, Vec2 scale) {
    const Vec2 right = degrees == 0 ? Vec2{1, 0} : Vec2{1, 0}.Rotated(degrees);
    return {right * scale.x, right.Perpendicular() * scale.y, position};
  }

  constexpr bool operator==(const Affine&) const = default;
  constexpr Vec2 Direction(Vec2 vector) const { return xAxis * vector.x + yAxis * vector.y; }
  constexpr Vec2 Point(Vec2 point) const { return Direction(point) + origin; }
  // The smallest upright rectangle around the mapped one.
  constexpr Rect Bounds(const Rect& rect) const {
    // Grows from a mapped corner, since a default Rect would pull in the origin. After a turn any
    // of the four corners can be the outermost, so all are included.
    const Vec2 corner = Point(rect.min);
    return Rect{corner, corner}
        .Including(Point(rect.max))
        .Including(Point({rect.min.x, rect.max.y}))
        .Including(Point({rect.max.x, rect.min.y}));
  }
  // `inner` is applied first.
  constexpr Affine operator*(const Affine& inner) const {
    return {Direction(inner.xAxis), Direction(inner.yAxis), Point(inner.origin)};
  }
  // A map that flattens the plane has no inverse; its stand-in sends everything to the origin.
  constexpr Affine Inverse() const {
    const float area = Cross(xAxis, yAxis);
    if (area == 0) return {{}, {}, {}};
    Affine inverse{Vec2{yAxis.y, -xAxis.y} / area, Vec2{-yAxis.x, xAxis.x} / area, {}};
    // The inverse must send `origin` back to zero. With axes (2, 0) and (0, 4) and origin (6, 8),
    // the inverse axes are (0.5, 0) and (0, 0.25), and its origin is (-3, -2).
    inverse.origin = -inverse.Direction(origin);
    return inverse;
  }
};

}  // namespace engine
