#pragma once

#include <span>
#include <vector>

#include "engine/core/maths.h"

namespace engine {
template <class>
class Schema;
}

// One stretch of a map's height profile. It starts where the one before ended; docs/maps.md shows the shapes.
struct CoursePiece {
  enum class Shape { Flat, Slope, Hill, Plateau, Steps, Ramp, Landing, Gap, Pit };

  static void Describe(engine::Schema<CoursePiece>& schema);

  // Above the piece's start, `t` of the way along it.
  float HeightAt(float t, float length) const;

  float to = 0;
  Shape shape = Shape::Flat;
  // How much higher the piece ends than it starts.
  float rise = 0;
  // Of a hill or plateau; the depth of a gap or pit.
  float height = 0;
  // Of hills or steps in a row.
  int count = 1;
  // Where along a hill its top is.
  float peak = 0.5f;
};

// The line of a map's surface, from left to right, with a cliff beyond either end.
class Course {
 public:
  // The first piece starts here, at height 0.
  static constexpr float kStart = -40;

  Course() = default;
  explicit Course(std::span<const CoursePiece> pieces);

  const std::vector<engine::Vec2>& Line() const { return line; }
  // The line between two places, both included.
  std::vector<engine::Vec2> Between(float from, float to) const;
  float HeightAt(float x) const;
  // Where the last piece ends.
  float End() const { return end; }

 private:
  void Append(const CoursePiece& piece);

  std::vector<engine::Vec2> line;
  float end = kStart;
};
