/*
 * Turns a list of pieces into one line of points and answers height queries on it. The constructor
 * appends a cliff, the pieces and a second cliff, each piece starting at the last point of the
 * line. Append samples a piece's shape finely but keeps only the points that the curve needs.
 * Because each piece must have a positive length, x grows along the line, and the lookups rely on
 * that.
 */
#include "track/terrain/course.h"

#include "engine/content/schema.h"

using namespace engine;

namespace {

constexpr float kSampleStep = 0.125f;
// A sample becomes a point of the line once the ground has turned this far, or run on this long.
constexpr float kSharpestTurn = 1.5f;
constexpr float kLongestEdge = 3;

constexpr float kCliffHeight = 45;
constexpr float kCliffWidth = 7;
constexpr float kCliffTop = 120;

// From 0 to 1 as `value` goes from `from` to `to`, level at both ends.
float Blend(float from, float to, float value) { return (1 - std::cos(kPi * InverseLerp(from, to, value))) / 2; }

}  // namespace

void CoursePiece::Describe(Schema<CoursePiece>& schema) {
  schema.Field("to", &CoursePiece::to)
      .Field("shape", &CoursePiece::shape)
      .Optional("rise", &CoursePiece::rise)
      .Optional("height", &CoursePiece::height)
      .Optional("count", &CoursePiece::count)
      .Optional("peak", &CoursePiece::peak);
}

float CoursePiece::HeightAt(float t, float length) const {
  // `round` is the progress within the current hill or step. With 2 steps, t = 0.35 gives rounds =
  // 0.7, which is halfway up the first step's slope from 0.4 to 1, so a quarter of the rise.
  const float rounds = t * static_cast<float>(count);
  const float round = Wrap(rounds, 1);
  const float x = t * length;
  switch (shape) {
    case Shape::Flat:
      return 0;
    case Shape::Slope:
      return rise * Blend(0, 1, t);
    case Shape::Hill:
      // The difference is 1 at the peak and 0 at both ends of a round, so hills in a row join at
      // the height of the slope beneath them.
      return rise * Blend(0, 1, t) + height * (Blend(0, peak, round) - Blend(peak, 1, round));
    case Shape::Plateau:
      // With height 5 and rise 2, the ground climbs to 5, stays level from 35% to 65%, then drops
      // by 3.
      return height * Blend(0, 0.35f, t) + (rise - height) * Blend(0.65f, 1, t);
    case Shape::Steps:
      return rise * (std::floor(rounds) + Blend(0.4f, 1, round)) / static_cast<float>(count);
    case Shape::Ramp:
      // Starts level and is steepest at the end; Landing is the reverse. Halfway, a rise of 4 has
      // reached 1 here and 3 there.
      return rise * t * t;
    case Shape::Landing:
      return rise * t * (2 - t);
    case Shape::Gap:
      // The drop takes as many units of x as it is deep, while the climb starts at 30% of the
      // length.
      return (rise + height) * Blend(0.3f, 1, t) - height * Blend(0, height, x);
    case Shape::Pit:
      // Each wall is one unit wide, and rise plays no part.
      return height * (Blend(length - 1, length, x) - Blend(0, 1, x));
  }
  return 0;
}

// The line begins at x = -167 and height 45, and comes down to height 0 at kStart.
Course::Course(std::span<const CoursePiece> pieces) : line{{kStart - kCliffWidth - kCliffTop, kCliffHeight}} {
  Append({.to = kStart - kCliffWidth});
  Append({.to = kStart, .shape = CoursePiece::Shape::Slope, .rise = -kCliffHeight});
  for (const CoursePiece& piece : pieces) Append(piece);
  // Taken before the right cliff is added, so that End leaves the cliff out.
  end = line.back().x;
  Append({.to = end + kCliffWidth, .shape = CoursePiece::Shape::Slope, .rise = kCliffHeight});
  Append({.to = end + kCliffWidth + kCliffTop});
}

void Course::Append(const CoursePiece& piece) {
  const Vec2 start = line.back();
  const float length = piece.to - start.x;
  if (length <= 0 || piece.count < 1) throw Error("the piece of the course that ends at {} is empty", piece.to);

  const int samples = CeilToInt(length / kSampleStep);
  const auto sample = [&](int index) {
    const float t = static_cast<float>(index) / static_cast<float>(samples);
    return start + Vec2{t * length, piece.HeightAt(t, length)};
  };
  Vec2 point = sample(1);
  float heading = (point - start).Angle();
  for (int index = 1; index < samples; ++index) {
    const Vec2 next = sample(index + 1);
    const float ahead = (next - point).Angle();
    // The heading is that of the last kept point, so gentle turns add up: at 1 a sample, the
    // second one exceeds the limit.
    if (std::abs(ahead - heading) > kSharpestTurn || point.x - line.back().x >= kLongestEdge) {
      line.push_back(point);
      heading = ahead;
    }
    point = next;
  }
  // The end is kept whatever its angle, because the next piece starts from it.
  line.push_back(point);
}

std::vector<Vec2> Course::Between(float from, float to) const {
  std::vector<Vec2> part{{from, HeightAt(from)}};
  // Strict bounds keep a point that lies exactly on either end from appearing twice.
  std::ranges::copy_if(line, std::back_inserter(part), [&](Vec2 point) { return point.x > from && point.x < to; });
  part.push_back({to, HeightAt(to)});
  return part;
}

float Course::HeightAt(float x) const {
  // The first and last points are left out of the search, so there is a point on both sides even
  // for an x beyond the line. The line needs at least two points.
  const auto right = std::ranges::upper_bound(line.begin() + 1, line.end() - 1, x, {}, &Vec2::x);
  const Vec2 left = right[-1];
  return Lerp(left.y, right->y, InverseLerp(left.x, right->x, x));
}
