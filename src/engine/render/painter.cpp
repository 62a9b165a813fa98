#include "engine/render/painter.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

#include "engine/core/error.h"
#include "engine/core/log.h"
#include "engine/render/device.h"
#include "engine/render/painter_shapes.h"
#include "engine/render/render_texture.h"
#include "engine/render/sprite.h"

namespace engine {
namespace {

using namespace painting;

constexpr Rect kWhole{{0, 0}, {1, 1}};
constexpr size_t kFootprintRects = 24;
constexpr float kLeastCutPixels = 48 * 48;
constexpr size_t kBatchesLookedBack = 16;

std::array<uint8_t, 4> Pack(Color color, Blend blend) {
  const float alpha = Clamp01(color.a) * 255;
  const auto byte = [](float value) { return static_cast<uint8_t>(value >= 0 ? value + 0.5f : 0); };
  return {byte(Clamp01(color.r) * alpha), byte(Clamp01(color.g) * alpha), byte(Clamp01(color.b) * alpha),
          byte(blend == Blend::Additive ? 0 : alpha)};
}

Rect Union(const Rect& a, const Rect& b) { return a.Including(b.min).Including(b.max); }

// How much of a shape of `area` shows, judged by its bounds.
float ShownPixels(float area, const Rect& bounds, const Rect& clip) {
  const float shown = Area(bounds.Intersection(clip));
  return shown > 0 ? area * shown / Area(bounds) : 0;
}

// Where `point` of `from` lies in `to`.
Vec2 Remap(Vec2 point, const Rect& from, const Rect& to) {
  const Vec2 along = point - from.min;
  return to.min + Vec2{along.x / from.Size().x, along.y / from.Size().y} * to.Size();
}
Rect Remap(const Rect& rect, const Rect& from, const Rect& to) {
  return {Remap(rect.min, from, to), Remap(rect.max, from, to)};
}

Blend OpaqueIfLarge(const Affine& transform, const Rect& rect) {
  return std::abs(Cross(transform.xAxis, transform.yAxis)) * Area(rect) >= Painter::kLeastUnblendedPixels
             ? Blend::Opaque
             : Blend::Alpha;
}

// How fast a triangle runs through its texture.
Vec2 Scale(const Batch::Corner& a, const Batch::Corner& b, const Batch::Corner& c) {
  const Affine toUv =
      Affine{b.uv - a.uv, c.uv - a.uv} * Affine{b.position - a.position, c.position - a.position}.Inverse();
  return {Vec2{toUv.xAxis.x, toUv.yAxis.x}.Length(), Vec2{toUv.xAxis.y, toUv.yAxis.y}.Length()};
}

Vec2 NoteScale(Batch& batch, const Batch::Corner& a, const Batch::Corner& b, const Batch::Corner& c) {
  const Vec2 scale = Scale(a, b, c);
  batch.uvPerPixel = batch.indices.empty() ? Rect{scale, scale} : batch.uvPerPixel.Including(scale);
  return scale;
}

// A quad's four corners, counterclockwise from the bottom left.
std::array<Batch::Corner, 4> Corners(const Affine& transform, const Rect& rect, const Rect& uv,
                                     std::array<uint8_t, 4> packed) {
  return {{{transform.Point(rect.min), uv.min, packed},
           {transform.Point({rect.max.x, rect.min.y}), {uv.max.x, uv.min.y}, packed},
           {transform.Point(rect.max), uv.max, packed},
           {transform.Point({rect.min.x, rect.max.y}), {uv.min.x, uv.max.y}, packed}}};
}

// A quad's eight corners with its corners cut off, counterclockwise from the bottom.
std::array<Batch::Corner, 8> CutCorners(const Affine& transform, const Rect& rect, const Rect& uv,
                                        std::array<uint8_t, 4> packed, const std::array<Vec2, 4>& legs) {
  const auto [bl, br, tr, tl] = legs;
  const std::array<Vec2, 8> points{Vec2{bl.x, 0}, {1 - br.x, 0}, {1, br.y},     {1, 1 - tr.y},
                                   {1 - tr.x, 1}, {tl.x, 1},     {0, 1 - tl.y}, {0, bl.y}};
  std::array<Batch::Corner, 8> corners;
  for (size_t i = 0; i < points.size(); ++i) {
    corners[i] = {transform.Point(rect.min + points[i] * rect.Size()), uv.min + points[i] * uv.Size(), packed};
  }
  return corners;
}

// A mesh's corners, its vertices' colours multiplied by `color`.
void MeshCorners(std::span<const Vec2> points, std::span<const Vertex> vertices, Color color, Blend blend,
                 std::vector<Batch::Corner>& corners) {
  // Meshes are mostly of one colour, which is packed once.
  Color last = vertices[0].color;
  std::array<uint8_t, 4> packed = Pack(last * color, blend);
  for (size_t i = 0; i < vertices.size(); ++i) {
    if (!(vertices[i].color == last)) packed = Pack((last = vertices[i].color) * color, blend);
    corners.push_back({points[i], vertices[i].uv, packed});
  }
}

// What a mesh's triangles that show add to a batch.
struct MeshShown {
  float pixels = 0;
  Rect scale;  // the least and the most texels a pixel, where it has a picture
  bool any = false;
};

// Adds to `indices` the triangles of a mesh whose `corners` lie from `first` in their batch that show inside `clip`,
// where `inside` holds them all.
MeshShown MeshTriangles(std::span<const Batch::Corner> corners, uint32_t first, std::span<const int> order,
                        const Rect& clip, bool inside, bool textured, std::vector<uint32_t>& indices) {
  MeshShown shown;
  for (size_t i = 0; i + 2 < order.size(); i += 3) {
    const Batch::Corner& a = corners[order[i]];
    const Batch::Corner& b = corners[order[i + 1]];
    const Batch::Corner& c = corners[order[i + 2]];
    const float area = std::abs(Cross(b.position - a.position, c.position - a.position)) / 2;
    const Rect bounds = Rect{a.position, a.position}.Including(b.position).Including(c.position);
    const float pixels = inside ? area : ShownPixels(area, bounds, clip);
    if (!(pixels > 0)) continue;
    if (textured) {
      const Vec2 scale = Scale(a, b, c);
      shown.scale = shown.any ? shown.scale.Including(scale) : Rect{scale, scale};
    }
    for (const int index : order.subspan(i, 3)) indices.push_back(first + index);
    shown.pixels += pixels;
    shown.any = true;
  }
  return shown;
}

float CutShare(const std::array<Vec2, 4>& legs) {
  float cut = 0;
  for (const Vec2 leg : legs) cut += leg.x * leg.y / 2;
  return cut;
}

// Neighbours, like the letters of a word, share a rectangle. Returns the one grown, or -1 where `bounds` was added.
int Extend(std::vector<Rect>& footprint, const Rect& bounds, Rect& was) {
  Rect* nearest = nullptr;
  float leastWaste = std::numeric_limits<float>::max();
  for (auto rect = footprint.rbegin(); rect != footprint.rend() && leastWaste > Area(bounds); ++rect) {
    const float waste = Area(Union(*rect, bounds)) - Area(*rect) - Area(bounds);
    if (waste >= leastWaste) continue;
    leastWaste = waste;
    nearest = &*rect;
  }
  if (nearest && (leastWaste <= Area(bounds) || footprint.size() == kFootprintRects)) {
    was = *nearest;
    *nearest = Union(*nearest, bounds);
    return static_cast<int>(nearest - footprint.data());
  }
  footprint.push_back(bounds);
  return -1;
}

// Grows a footprint again as a shape grew it, by the piece that it grew, or -1 where it added its own.
bool Regrow(std::vector<Rect>& footprint, int grown, const Rect& shown) {
  if (grown >= static_cast<int>(footprint.size())) return false;
  if (grown >= 0) {
    footprint[grown] = Union(footprint[grown], shown);
  } else {
    footprint.push_back(shown);
  }
  return true;
}

// A batch's footprint grown again by the shapes that grew it, as they grew it (`before`), beside one grown by them
// afresh (`after`) once the first of them lies elsewhere. Where the two are alike, a shape finds the same in both.
class Regrowth {
 public:
  Regrowth(std::vector<Rect>& before, std::vector<Rect>& after) : before(before), after(after) {
    for (size_t i = 0; i < std::max(before.size(), after.size()); ++i) Mark(i);
  }

  // Whether `shown` lies over one of them and not over the other.
  bool Parts(const Rect& shown) const {
    if (differ == 0 || !Cover(differs, shown)) return false;
    const auto covers = [&](const std::vector<Rect>& footprint) {
      return std::ranges::any_of(footprint, [&](const Rect& piece) { return Cover(piece, shown); });
    };
    return covers(before) != covers(after);
  }

  // Grows both by a shape that grew the old one by piece `grown`, or added itself at -1. `again` is what it grows in
  // the new one, with what that was.
  bool Grow(const Rect& shown, int grown, int& again, Rect& was) {
    if (grown >= static_cast<int>(before.size())) return false;
    if (SameChoice(shown, grown)) {
      again = grown;
      if (grown >= 0) was = after[grown];
      Regrow(after, grown, shown);
    } else {
      again = Extend(after, shown, was);
    }
    Regrow(before, grown, shown);
    Mark(grown >= 0 ? grown : before.size() - 1);
    Mark(again >= 0 ? again : after.size() - 1);
    return true;
  }

 private:
  // As Extend weighs a piece.
  static float Waste(const Rect& piece, const Rect& shown) {
    return Area(Union(piece, shown)) - Area(piece) - Area(shown);
  }

  // Whether Extend would grow the new one as it grew the old, by the same piece or by one more. That is so where the
  // pieces that differ are too far from `shown` to be grown by it in either: the one grown was the last that lay close
  // enough, and is the same in both; or none did, and the new one has room for one more.
  bool SameChoice(const Rect& shown, int grown) const {
    if (differ == 0) return true;
    const float area = Area(shown);
    for (uint32_t rest = differ; rest != 0; rest &= rest - 1) {
      const auto i = static_cast<size_t>(std::countr_zero(rest));
      if ((i < before.size() && Waste(before[i], shown) <= area) ||
          (i < after.size() && Waste(after[i], shown) <= area)) {
        return false;
      }
    }
    return grown >= 0 ? Waste(before[grown], shown) <= area : after.size() < kFootprintRects;
  }

  void Mark(size_t i) {
    const bool unlike = i < std::max(before.size(), after.size()) &&
                        (i >= before.size() || i >= after.size() || !(before[i] == after[i]));
    differ = unlike ? differ | (1U << i) : differ & ~(1U << i);
    bool any = false;
    for (uint32_t rest = differ; rest != 0; rest &= rest - 1) {
      const auto at = static_cast<size_t>(std::countr_zero(rest));
      for (const std::vector<Rect>* footprint : {&before, &after}) {
        if (at >= footprint->size()) continue;
        differs = any ? Union(differs, (*footprint)[at]) : (*footprint)[at];
        any = true;
      }
    }
  }

  std::vector<Rect>& before;
  std::vector<Rect>& after;
  uint32_t differ = 0;  // the pieces that differ, a bit each
  Rect differs;         // all that they cover
};

bool SameBytes(const auto& a, const auto& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), std::span(a).size_bytes()) == 0;
}

// Whether the two would be handed to the card alike, to the byte, and were built alike.
bool SameBatch(const Batch& a, const Batch& b) {
  return a.texture == b.texture && a.blended == b.blended && a.clip == b.clip && SameBytes(a.corners, b.corners) &&
         a.indices == b.indices && a.footprint == b.footprint &&
         std::bit_cast<uint32_t>(a.pixels) == std::bit_cast<uint32_t>(b.pixels) && a.uvPerPixel == b.uvPerPixel &&
         a.hiding == b.hiding;
}

void WriteOn(Painter::Tape& tape, Painter::Shape shape, std::span<const Rect> hidden, std::span<const Vertex> vertices,
             std::span<const int> indices) {
  const auto at = [](const auto& list) { return static_cast<uint32_t>(list.size()); };
  shape.hidden = at(tape.hidden);
  tape.hidden.insert(tape.hidden.end(), hidden.begin(), hidden.end());
  shape.hiddenEnd = at(tape.hidden);
  shape.vertices = at(tape.vertices);
  tape.vertices.insert(tape.vertices.end(), vertices.begin(), vertices.end());
  shape.verticesEnd = at(tape.vertices);
  shape.indices = at(tape.indices);
  tape.indices.insert(tape.indices.end(), indices.begin(), indices.end());
  shape.indicesEnd = at(tape.indices);
  tape.shapes.push_back(shape);
}

// The part of a convex polygon where Dot(normal, point) >= limit.
std::vector<Vec2> Cut(const std::vector<Vec2>& polygon, Vec2 normal, float limit) {
  std::vector<Vec2> rest;
  for (size_t i = 0; i < polygon.size(); ++i) {
    const Vec2 from = polygon[i];
    const Vec2 to = polygon[(i + 1) % polygon.size()];
    const float a = Dot(normal, from) - limit;
    const float b = Dot(normal, to) - limit;
    if (a >= 0) rest.push_back(from);
    if (a * b < 0) rest.push_back(Lerp(from, to, a / (a - b)));
  }
  return rest;
}

// Shapes that a shape asked for paints as its parts are not asked for themselves.
class Nested {
 public:
  explicit Nested(int& nesting) : nesting(nesting) { ++nesting; }
  Nested(const Nested&) = delete;
  Nested& operator=(const Nested&) = delete;
  ~Nested() { --nesting; }

 private:
  int& nesting;
};

}  // namespace

Painter::Painter() : clips{Rect{}} {}
Painter::~Painter() = default;

void Painter::Fill(const Affine& transform, const Rect& rect, Color color) {
  Quad(nullptr, kWhole, transform, rect, color, OpaqueIfLarge(transform, rect));
}

void Painter::Picture(const Sprite& sprite, const Affine& transform, const Rect& rect, Color color, Blend blend) {
  PicturePart(sprite, kWhole, transform, rect, color, blend);
}

void Painter::PicturePart(const Sprite& sprite, const Rect& part, const Affine& transform, const Rect& rect,
                          Color color, Blend blend) {
  const BakedPicture& baked = sprite.Baked();
  const Rect shown = baked.repeatX ? part : part.Intersection(baked.kept);
  if (shown.IsEmpty()) return;
  if (baked.opaque && blend == Blend::Alpha) blend = OpaqueIfLarge(transform, rect);
  const bool upright = transform.xAxis.y == 0 && transform.yAxis.x == 0;
  // Where a piece is opaque through and through, a change below it does not show.
  const auto hide = [&](const Rect& piece) {
    if (blend != Blend::Alpha || color.a < 1 || !upright) return;
    for (const Rect& opaque : baked.opaqueParts) {
      const Rect inside = opaque.Intersection(piece);
      if (!inside.IsEmpty()) hidden.push_back(transform.Bounds(Remap(inside, part, rect)));
    }
  };
  const auto paint = [&](const Rect& piece, Blend pieceBlend) {
    if (piece.IsEmpty()) return;
    if (pieceBlend == Blend::Alpha) hide(piece);
    Quad(&sprite.Page(), Remap(piece, baked.kept, baked.uv), transform, piece == part ? rect : Remap(piece, part, rect),
         color, pieceBlend);
    hidden.clear();
  };
  const auto around = [&](const Rect& inner) {
    paint({shown.min, {shown.max.x, inner.min.y}}, blend);
    paint({{shown.min.x, inner.max.y}, shown.max}, blend);
    paint({{shown.min.x, inner.min.y}, {inner.min.x, inner.max.y}}, blend);
    paint({{inner.max.x, inner.min.y}, {shown.max.x, inner.max.y}}, blend);
  };
  // A large solid middle is painted unblended, and the rest around it as it is.
  const Rect solid = shown.Intersection(baked.solid);
  if (blend == Blend::Alpha && !solid.IsEmpty() && upright &&
      OpaqueIfLarge(transform, Remap(solid, part, rect)) == Blend::Opaque) {
    paint(solid, Blend::Opaque);
    return around(solid);
  }
  // What is clear is not painted at all, since blending it costs a software renderer as much as a picture.
  const Rect hole = shown.Intersection(baked.hole);
  if (blend == Blend::Alpha && !hole.IsEmpty()) return around(hole);
  if (blend == Blend::Alpha && shown == baked.kept && baked.corners != std::array<float, 4>{}) {
    const Vec2 kept = baked.kept.Size();
    const float aspect = sprite.Size().x / sprite.Size().y;
    std::array<Vec2, 4> legs;
    for (size_t i = 0; i < legs.size(); ++i) {
      legs[i] = {std::min(baked.corners[i] / kept.x, 0.5f), std::min(baked.corners[i] * aspect / kept.y, 0.5f)};
    }
    hide(shown);
    CutQuad(&sprite.Page(), baked.uv, transform, Remap(shown, part, rect), color, legs);
    hidden.clear();
    return;
  }
  paint(shown, blend);
}

void Painter::CutQuad(Texture* texture, const Rect& uv, const Affine& transform, const Rect& rect, Color color,
                      const std::array<Vec2, 4>& legs) {
  if (Write({.kind = Shape::Kind::CutQuad,
             .texture = texture,
             .uv = uv,
             .transform = transform,
             .rect = rect,
             .color = color,
             .legs = legs})) {
    return;
  }
  const Nested nested(nesting);
  const float whole = std::abs(Cross(transform.xAxis, transform.yAxis) * rect.Size().x * rect.Size().y);
  // A small quad is not worth the extra corners.
  if (whole < kLeastCutPixels) return Quad(texture, uv, transform, rect, color);
  const Rect bounds = transform.Bounds(rect);
  const float pixels = ShownPixels(whole * (1 - CutShare(legs)), bounds, Clip());
  if (!(pixels > 0 && color.a > 0)) return;

  Batch& batch = BatchFor(texture, true, bounds);
  Hide(batch);
  const auto first = static_cast<uint32_t>(batch.corners.size());
  const auto packed = Pack(color, Blend::Alpha);
  const std::array<Batch::Corner, 8> corners = CutCorners(transform, rect, uv, packed, legs);
  batch.corners.insert(batch.corners.end(), corners.begin(), corners.end());
  const std::array<Batch::Corner, 4> square = Corners(transform, rect, uv, packed);
  const Vec2 scale = NoteScale(batch, square[0], square[1], square[2]);
  for (uint32_t i = 2; i < 8; ++i) batch.indices.insert(batch.indices.end(), {first, first + i - 1, first + i});
  batch.pixels += pixels;
  Added(pixels, {scale, scale});
}

void Painter::Sliced(const Sprite& sprite, const Affine& transform, const Rect& rect, Color color, float marginScale,
                     bool keepMargins) {
  if (rect.IsEmpty() || !transform.Bounds(rect).Overlaps(Clip())) return;
  // The three pieces along one axis: from and to in the picture (0 to 1), then in `rect`.
  using Pieces = std::array<std::array<float, 4>, 3>;
  const auto cuts = [&](float low, float high, float side, float from, float to) {
    if (keepMargins && low + high > 0) {
      // Too small for its margins, the picture grows to hold them.
      const float scale = marginScale, lowEnd = from + low * scale, highStart = std::max(to - high * scale, lowEnd);
      // A middle narrower than the picture's shows a window onto it, since squeezed it would blur.
      const float centre = (low + side - high) / 2 / side;
      const float half = std::min((highStart - lowEnd) / scale, side - low - high) / 2 / side;
      return Pieces{{{0, low / side, from, lowEnd},
                     {centre - half, centre + half, lowEnd, highStart},
                     {1 - high / side, 1, highStart, highStart + high * scale}}};
    }
    const float scale = low + high > 0 ? std::min(marginScale, (to - from) / (low + high)) : 0;
    // Margins that meet still need a middle to stretch.
    const float middleEnd = std::max(side - high, low + 0.01f);
    return Pieces{{{0, low / side, from, from + low * scale},
                   {low / side, middleEnd / side, from + low * scale, to - high * scale},
                   {middleEnd / side, 1, to - high * scale, to}}};
  };
  const Margins& slice = sprite.Slice();
  const Pieces xs = cuts(slice.left, slice.right, sprite.Size().x, rect.min.x, rect.max.x);
  const Pieces ys = cuts(slice.bottom, slice.top, sprite.Size().y, rect.min.y, rect.max.y);
  const Color centre = sprite.Baked().centre;
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      const auto& [uLow, uHigh, xLow, xHigh] = xs[column];
      const auto& [vLow, vHigh, yLow, yHigh] = ys[row];
      const Rect piece{{xLow, yLow}, {xHigh, yHigh}};
      if (keepMargins && piece.IsEmpty()) continue;
      // A plain middle costs a draw call of its own, so only a large one saves more than it costs.
      if (row == 1 && column == 1 && centre.a > 0 && OpaqueIfLarge(transform, piece) == Blend::Opaque) {
        Fill(transform, piece, centre * color);
      } else {
        PicturePart(sprite, {{uLow, vLow}, {uHigh, vHigh}}, transform, piece, color);
      }
    }
  }
}

void Painter::PicturePolygon(const Sprite& sprite, std::span<const Vec2> outline, const Affine& transform,
                             const Rect& rect, Color color) {
  const Rect& kept = sprite.Baked().kept;
  std::vector<Vec2> polygon(outline.begin(), outline.end());
  polygon = Cut(Cut(polygon, {1, 0}, kept.min.x), {-1, 0}, -kept.max.x);
  polygon = Cut(Cut(polygon, {0, 1}, kept.min.y), {0, -1}, -kept.max.y);
  std::vector<Vertex> vertices;
  for (const Vec2 point : polygon) {
    vertices.push_back({Remap(point, kWhole, rect), Remap(point, kept, sprite.Baked().uv)});
  }
  std::vector<int> fan;
  for (int i = 2; i < Count(vertices); ++i) fan.insert(fan.end(), {0, i - 1, i});
  Triangles(&sprite.Page(), vertices, fan, transform, color);
}

void Painter::Quad(Texture* texture, const Rect& uv, const Affine& transform, const Rect& rect, Color color,
                   Blend blend) {
  if (Write({.kind = Shape::Kind::Quad,
             .blend = blend,
             .texture = texture,
             .uv = uv,
             .transform = transform,
             .rect = rect,
             .color = color})) {
    return;
  }
  const Nested nested(nesting);
  const Rect bounds = transform.Bounds(rect);
  const float area = std::abs(Cross(transform.xAxis, transform.yAxis) * rect.Size().x * rect.Size().y);
  const float pixels = ShownPixels(area, bounds, Clip());
  if (!(pixels > 0 && color.a > 0)) return;

  const bool blended = blend != Blend::Opaque || color.a < 1;
  const bool upright = transform.xAxis.y == 0 && transform.yAxis.x == 0;
  if (!blended && upright && Holds(bounds.Intersection(Clip()).Grown({0.25f, 0.25f}), clips.front())) {
    // It hides everything painted so far.
    if (batchCount > passStart) {
      dropped = true;
      lowestTouched = passStart;
      TouchFrom(passStart);
    }
    batchCount = passStart;
  }
  // A plain opaque colour hides all below it, though blended.
  if (blended && !texture && blend == Blend::Alpha && color.a >= 1 && upright) hidden.push_back(bounds);
  Batch& batch = BatchFor(texture, blended, bounds);
  Hide(batch);
  const auto first = static_cast<uint32_t>(batch.corners.size());
  const std::array<Batch::Corner, 4> corners = Corners(transform, rect, uv, Pack(color, blend));
  batch.corners.insert(batch.corners.end(), corners.begin(), corners.end());
  const Vec2 scale = NoteScale(batch, batch.corners[first], batch.corners[first + 1], batch.corners[first + 2]);
  batch.indices.insert(batch.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
  batch.pixels += pixels;
  Added(pixels, {scale, scale});
}

void Painter::Triangles(Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices,
                        const Affine& transform, Color color, Blend blend) {
  if (Write(
          {.kind = Shape::Kind::Triangles, .blend = blend, .texture = texture, .transform = transform, .color = color},
          vertices, indices)) {
    return;
  }
  const Nested nested(nesting);
  if (vertices.empty() || indices.size() < 3 || color.a <= 0) return;
  if (!std::ranges::all_of(indices, [&](int index) { return HasIndex(vertices, index); })) {
    throw Error("a triangle names a vertex outside a list of {}", vertices.size());
  }
  points.clear();
  for (const Vertex& vertex : vertices) points.push_back(transform.Point(vertex.position));
  Rect bounds{points[0], points[0]};
  for (const Vec2 point : points) bounds = bounds.Including(point);
  if (!(Area(bounds.Intersection(Clip())) > 0)) return;

  Batch& batch = BatchFor(texture, blend != Blend::Opaque || color.a < 1, bounds);
  const auto first = static_cast<uint32_t>(batch.corners.size());
  MeshCorners(points, vertices, color, blend, batch.corners);
  const bool empty = batch.indices.empty();
  const MeshShown shown = MeshTriangles(std::span(batch.corners).subspan(first), first, indices, Clip(),
                                        Holds(Clip(), bounds), texture != nullptr, batch.indices);
  if (!shown.any) return;
  batch.pixels += shown.pixels;
  if (!texture) return;
  batch.uvPerPixel = empty ? shown.scale : batch.uvPerPixel.Including(shown.scale.min).Including(shown.scale.max);
  Added(shown.pixels, shown.scale);
}

bool Painter::Write(const Shape& shape, std::span<const Vertex> vertices, std::span<const int> indices) {
  if (nesting > 0) return false;
  // A shape painted afresh just as the last frame's tape has it at the same place leaves the batches as they were.
  const Tape* last = keptPass.tape;
  const bool placed = same && recording && last && stepAt >= keptPass.tapeAt && stepAt < steps.size() &&
                      stepAt - keptPass.tapeAt < last->shapes.size() && steps[stepAt].clip == Clip();
  const bool asBefore = placed && last->Holds(stepAt - keptPass.tapeAt, shape, hidden, vertices, indices);
  const bool alike = asBefore || (placed && Patched(shape, last->shapes[stepAt - keptPass.tapeAt], vertices, indices));
  patched = patched || (alike && !asBefore);
  if (alike) {
    ++stepAt;
  } else {
    Asked();
  }
  if (checked && logging) {
    WriteOn(asked, shape, hidden, vertices, indices);
    askedClips.push_back(Clip());
  }
  if (recording && !onTape) WriteOn(*recording, shape, hidden, vertices, indices);
  if (alike) hidden.clear();
  return alike;
}

// A picture that moves by itself, like a waving flag, a pulsing badge or the spokes of turning rays, is written over
// the last frame's in its batch where it would go to that batch again and each shape after it would be batched as it
// was: all that follows it is then batched as it was. A mesh must show the same triangles of as many corners. The
// shapes after it that joined that batch grow its footprint again, in order, and their pixels are summed again in
// order, so that the batch is just what batching afresh would build.
bool Painter::Patched(const Shape& shape, const Shape& was, std::span<const Vertex> vertices,
                      std::span<const int> indices) {
  const Step& step = steps[stepAt];
  if (shape.kind != was.kind) return false;
  // What the shape would put in its batch, as Quad, CutQuad and Triangles put it.
  const bool mesh = shape.kind == Shape::Kind::Triangles;
  const Affine& transform = shape.transform;
  const Blend blend = shape.kind == Shape::Kind::CutQuad ? Blend::Alpha : shape.blend;
  const auto packed = Pack(shape.color, blend);
  const auto first = static_cast<uint32_t>(step.corners);
  putCorners.clear();
  putIndices.clear();
  Rect bounds;
  float pixels = 0;
  Rect scale;
  bool paints = false;
  if (mesh) {
    if (vertices.empty() || indices.size() < 3 || shape.color.a <= 0 ||
        !std::ranges::all_of(indices, [&](int index) { return HasIndex(vertices, index); })) {
      return false;
    }
    points.clear();
    for (const Vertex& vertex : vertices) points.push_back(transform.Point(vertex.position));
    bounds = Rect{points[0], points[0]};
    for (const Vec2 point : points) bounds = bounds.Including(point);
    paints = Area(bounds.Intersection(Clip())) > 0;
    if (paints && step.batch != Step::kNone) {
      MeshCorners(points, vertices, shape.color, blend, putCorners);
      const MeshShown shown = MeshTriangles(putCorners, first, indices, Clip(), Holds(Clip(), bounds),
                                            shape.texture != nullptr, putIndices);
      if (!shown.any) return false;
      pixels = shown.pixels;
      scale = shown.scale;
    }
  } else {
    bounds = transform.Bounds(shape.rect);
    const float whole = std::abs(Cross(transform.xAxis, transform.yAxis) * shape.rect.Size().x * shape.rect.Size().y);
    const bool cutCorners = shape.kind == Shape::Kind::CutQuad && whole >= kLeastCutPixels;
    pixels = ShownPixels(cutCorners ? whole * (1 - CutShare(shape.legs)) : whole, bounds, Clip());
    paints = pixels > 0 && shape.color.a > 0;
    const std::array<Batch::Corner, 4> square = Corners(transform, shape.rect, shape.uv, packed);
    const Vec2 texels = Scale(square[0], square[1], square[2]);
    scale = {texels, texels};
    if (cutCorners) {
      std::ranges::copy(CutCorners(transform, shape.rect, shape.uv, packed, shape.legs),
                        std::back_inserter(putCorners));
      for (uint32_t i = 2; i < 8; ++i) putIndices.insert(putIndices.end(), {first, first + i - 1, first + i});
    } else {
      putCorners.assign(square.begin(), square.end());
      putIndices.assign({first, first + 1, first + 2, first, first + 2, first + 3});
    }
  }
  // It painted nothing, and paints nothing again, like the middle of a badge too narrow for one.
  if (step.batch == Step::kNone) return !paints;
  const bool blended = blend != Blend::Opaque || shape.color.a < 1;
  const bool upright = transform.xAxis.y == 0 && transform.yAxis.x == 0;
  const Rect shown = bounds.Intersection(Clip());
  const size_t at = step.batch;
  Batch& batch = batches[at];
  if (!paints || !shape.texture || shape.texture != was.texture || shape.blend != was.blend ||
      blended != batch.blended || (mesh && !hidden.empty()) ||
      (!mesh && !blended && upright && Holds(shown.Grown({0.25f, 0.25f}), clips.front()))) {
    return false;
  }
  // The shapes after it that could have found its batch otherwise or joined one that it looks back through: those
  // that joined one of those batches, those that joined one below its own, having looked past it, and those that
  // began a batch not too far above it to have looked back through it. One that joined a batch above its own did not
  // look so far. In order, from each batch's steps.
  const size_t lowest = step.batchCount - std::min<size_t>(step.batchCount - passStart, kBatchesLookedBack);
  const size_t highestThen = step.began ? at : step.batchCount - 1;
  const size_t end = std::min(keptPass.end, step.batchCount + kBatchesLookedBack + 1);
  later.clear();
  for (size_t index = lowest; index < end; ++index) {
    const std::vector<uint32_t>& joined = members[index];
    if (index > highestThen) {
      if (!joined.empty() && joined.front() > stepAt) later.push_back(joined.front());
      continue;
    }
    later.insert(later.end(), std::upper_bound(joined.begin(), joined.end(), static_cast<uint32_t>(stepAt)),
                 joined.end());
  }
  std::ranges::sort(later);
  // Its batch's footprint as it found it: each piece as it was before a later shape grew it.
  std::vector<Rect>& found = footprints[0];
  found.assign(batch.footprint.begin(), batch.footprint.begin() + (step.began ? 0 : step.footprints));
  if (!step.began) {
    std::array<bool, kFootprintRects> foundBack{};
    const auto takeBack = [&](const Step& grower) {
      const auto piece = static_cast<size_t>(grower.grown);
      if (grower.grown < 0 || piece >= found.size() || foundBack[piece]) return;
      found[piece] = grower.grownFrom;
      foundBack[piece] = true;
    };
    takeBack(step);
    for (const uint32_t i : later) {
      if (steps[i].batch == at) takeBack(steps[i]);
    }
  }
  // Its batch's footprint grown again by it and by the shapes after it that joined the batch, beside the footprint as
  // it was; and each shape after it that did not join would look past the batch, or stop there, as it did. On the
  // way, what those shapes did to the batches that it looks back through.
  std::vector<Rect>& before = footprints[1];
  std::vector<Rect>& after = footprints[2];
  before = found;
  after = found;
  Rect grownFrom;
  int grown = -1;
  if (step.began) {
    before.assign(1, step.shown);
    after.assign(1, shown);
  } else {
    if (!Regrow(before, step.grown, step.shown)) return false;
    grown = Extend(after, shown, grownFrom);
  }
  Regrowth regrowth(before, after);
  float sum = step.began ? 0 : step.pixels;
  sum += pixels;
  Rect uvPerPixel = step.began || step.indices == 0 ? scale : step.uvPerPixel.Including(scale.min).Including(scale.max);
  rejoined.clear();
  struct Then {
    const Step* joined = nullptr;                      // the first shape after it that joined the batch
    std::array<const Step*, kFootprintRects> grown{};  // the first that grew each piece of its footprint
  };
  std::array<Then, kBatchesLookedBack> then{};
  const Step* firstJoiner = nullptr;
  for (const uint32_t i : later) {
    const Step& next = steps[i];
    if (next.batch == at) {
      // A mesh of no picture, or none of whose triangles showed, is not known to have left the batch as it found it.
      if (std::isnan(next.own)) return false;
      if (!firstJoiner) firstJoiner = &next;
      Rejoined& again = rejoined.emplace_back(Rejoined{
          .step = i, .footprints = static_cast<uint32_t>(after.size()), .pixels = sum, .uvPerPixel = uvPerPixel});
      if (!regrowth.Grow(next.shown, next.grown, again.grown, again.grownFrom)) return false;
      sum += next.own;
      uvPerPixel = uvPerPixel.Including(next.scale.min).Including(next.scale.max);
      continue;
    }
    if ((next.began || next.batch < at) && regrowth.Parts(next.shown)) return false;
    if (next.began || next.batch < lowest || next.batch >= step.batchCount) continue;
    Then& batchThen = then[next.batch - lowest];
    if (!batchThen.joined) batchThen.joined = &next;
    if (next.grown >= 0 && !batchThen.grown[next.grown]) batchThen.grown[next.grown] = &next;
  }
  // It holds as many corners in its batch as before, the same triangles of them, and hides as many pieces below it.
  const size_t corners = (firstJoiner ? firstJoiner->corners : batch.corners.size()) - step.corners;
  const size_t indicesEnd = firstJoiner ? firstJoiner->indices : batch.indices.size();
  const size_t hiding = (firstJoiner ? firstJoiner->hiding : batch.hiding.size()) - step.hiding;
  if (corners != putCorners.size() || hiding != hidden.size() ||
      !std::ranges::equal(std::span(batch.indices).subspan(step.indices, indicesEnd - step.indices), putIndices)) {
    return false;
  }
  // Looking back through the batches as they stood before it, as BatchFor does, it comes to its own batch, or would
  // begin one again, before it comes to one that dims the screen, or that it could join or would lie over.
  const bool cut = !Holds(Clip(), bounds.Intersection(clips.front()));
  const auto joins = [&](const Batch& other) {
    return other.texture == shape.texture && other.blended == blended &&
           (cut ? other.clip == Clip() : Holds(other.clip, shown));
  };
  bool reached = step.began;
  for (size_t index = step.batchCount; index-- > lowest;) {
    const Batch& other = batches[index];
    if (index == at) {
      reached = joins(other);
      break;
    }
    const Then& batchThen = then[index - lowest];
    const size_t pieces = batchThen.joined ? batchThen.joined->footprints : other.footprint.size();
    const auto piece = [&](size_t i) {
      return batchThen.grown[i] ? batchThen.grown[i]->grownFrom : other.footprint[i];
    };
    const size_t otherIndices = batchThen.joined ? batchThen.joined->indices : other.indices.size();
    const bool stops =
        (!other.texture && other.blended && otherIndices == 6 && pieces == 1 && Holds(piece(0), clips.front())) ||
        joins(other);
    bool covers = false;
    for (size_t i = 0; i < pieces && !covers; ++i) covers = Cover(piece(i), shown);
    if (stops || covers) {
      reached = step.began && !joins(other);
      break;
    }
  }
  if (!reached) return false;
  std::ranges::copy(putCorners, batch.corners.begin() + step.corners);
  std::ranges::copy(hidden, batch.hiding.begin() + step.hiding);
  batch.footprint.assign(after.begin(), after.end());
  batch.pixels = sum;
  batch.uvPerPixel = uvPerPixel;
  Step& mine = steps[stepAt];
  mine.shown = shown;
  mine.own = pixels;
  mine.scale = scale;
  if (!step.began) {
    mine.grown = grown;
    mine.grownFrom = grownFrom;
  }
  for (const Rejoined& again : rejoined) {
    Step& joiner = steps[again.step];
    joiner.footprints = again.footprints;
    joiner.grown = again.grown;
    joiner.grownFrom = again.grownFrom;
    joiner.pixels = again.pixels;
    joiner.uvPerPixel = again.uvPerPixel;
  }
  lowestTouched = std::min(lowestTouched, at);
  Touch(at);
  return true;
}

void Painter::Touch(size_t batch) {
  if (!logging) return;
  if (batch >= touched.size()) touched.resize(batch + 1, 1);
  touched[batch] = 1;
}

void Painter::TouchFrom(size_t batch) {
  if (batch < touched.size()) std::fill(touched.begin() + static_cast<ptrdiff_t>(batch), touched.end(), 1);
}

void Painter::Added(float pixels, const Rect& scale) {
  if (!logging || steps.empty()) return;
  steps.back().own = pixels;
  steps.back().scale = scale;
}

void Painter::Asked() {
  if (!logging) return;
  if (same) Part();
  steps.push_back({.clip = Clip(), .batchCount = static_cast<uint32_t>(batchCount)});
}

void Painter::Part() {
  same = false;
  batchCount = keptPass.end;
  // A batch goes back to its lengths before the first step taken back that joined it; the pieces of its footprint
  // that the steps grew go back one by one, the last first.
  firstJoined.assign(batches.size(), UINT32_MAX);
  for (size_t i = steps.size(); i-- > stepAt;) {
    const Step& step = steps[i];
    if (step.batch != Step::kNone && !step.began) firstJoined[step.batch] = static_cast<uint32_t>(i);
  }
  for (size_t i = steps.size(); i-- > stepAt;) {
    const Step& step = steps[i];
    if (step.batch != Step::kNone) {
      std::vector<uint32_t>& joined = members[step.batch];
      if (!joined.empty() && joined.back() == i) joined.pop_back();
      lowestTouched = std::min<size_t>(lowestTouched, step.batch);
      Touch(step.batch);
      if (!step.began) {
        Batch& batch = batches[step.batch];
        if (step.grown >= 0) batch.footprint[step.grown] = step.grownFrom;
        if (firstJoined[step.batch] == i) {
          batch.corners.resize(step.corners);
          batch.indices.resize(step.indices);
          batch.hiding.resize(step.hiding);
          batch.footprint.resize(step.footprints);
          batch.pixels = step.pixels;
          batch.uvPerPixel = step.uvPerPixel;
        }
      }
    }
    batchCount = step.batchCount;
  }
  steps.resize(stepAt);
  lowestTouched = std::min(lowestTouched, batchCount);
  TouchFrom(batchCount);
}

size_t Painter::EndSteps() {
  askedAsBefore = same && stepAt == steps.size() && !patched;
  if (same) Part();
  logging = false;
  keptPass = {.frame = frames,
              .first = passStart,
              .end = batchCount,
              .size = size,
              .clear = pendingClear,
              .dropped = dropped,
              .tape = tapeAt != SIZE_MAX ? tapeRecorded : nullptr,
              .tapeAt = tapeAt};
  tapeRecorded = nullptr;
  tapeAt = SIZE_MAX;
  return std::min(lowestTouched, batchCount) - passStart;
}

void Painter::Record(Tape* tape) {
  recording = tape;
  if (!tape) return;
  tapeRecorded = tape;
  tapeAt = !logging ? SIZE_MAX : same ? stepAt : steps.size();
}

void Painter::Replay(const Tape& tape, size_t first, size_t end, bool written) {
  // The same shapes as in the last frame at the same place, after all asked alike: nothing to batch.
  const size_t count = end - first;
  if (same && nesting == 0 && &tape == keptPass.tape && keptPass.tapeAt + first == stepAt &&
      stepAt + count <= steps.size() &&
      std::all_of(steps.begin() + stepAt, steps.begin() + stepAt + count,
                  [&](const Step& step) { return step.clip == Clip(); })) {
    if (recording && !written) recording->Append(tape, first, end);
    if (checked) {
      asked.Append(tape, first, end);
      askedClips.insert(askedClips.end(), count, Clip());
    }
    stepAt += count;
    return;
  }
  const bool wasOnTape = std::exchange(onTape, written);
  for (size_t i = first; i < end; ++i) {
    const Shape& shape = tape.shapes[i];
    hidden.assign(tape.hidden.begin() + shape.hidden, tape.hidden.begin() + shape.hiddenEnd);
    // A shape that failed when it was asked for fails again, alone: it was the last that its widget painted, and
    // those after it on the tape are others'.
    Guarded([&] {
      switch (shape.kind) {
        case Shape::Kind::Quad:
          Quad(shape.texture, shape.uv, shape.transform, shape.rect, shape.color, shape.blend);
          break;
        case Shape::Kind::CutQuad:
          CutQuad(shape.texture, shape.uv, shape.transform, shape.rect, shape.color, shape.legs);
          break;
        case Shape::Kind::Triangles:
          Triangles(shape.texture, std::span(tape.vertices).subspan(shape.vertices, shape.verticesEnd - shape.vertices),
                    std::span(tape.indices).subspan(shape.indices, shape.indicesEnd - shape.indices), shape.transform,
                    shape.color, shape.blend);
          break;
      }
    });
    hidden.clear();
  }
  onTape = wasOnTape;
}

void Painter::Tape::Append(const Tape& other, size_t first, size_t end) {
  if (first >= end) return;
  const Shape& from = other.shapes[first];
  const Shape& to = other.shapes[end - 1];
  const auto shift = [](const auto& list, uint32_t begin) { return static_cast<int64_t>(list.size()) - begin; };
  const int64_t hiddenBy = shift(hidden, from.hidden);
  const int64_t verticesBy = shift(vertices, from.vertices);
  const int64_t indicesBy = shift(indices, from.indices);
  hidden.insert(hidden.end(), other.hidden.begin() + from.hidden, other.hidden.begin() + to.hiddenEnd);
  vertices.insert(vertices.end(), other.vertices.begin() + from.vertices, other.vertices.begin() + to.verticesEnd);
  indices.insert(indices.end(), other.indices.begin() + from.indices, other.indices.begin() + to.indicesEnd);
  const size_t at = shapes.size();
  shapes.insert(shapes.end(), other.shapes.begin() + static_cast<ptrdiff_t>(first),
                other.shapes.begin() + static_cast<ptrdiff_t>(end));
  // A menu that stands still writes each stretch where the last frame had it.
  if (hiddenBy == 0 && verticesBy == 0 && indicesBy == 0) return;
  for (Shape& shape : std::span(shapes).subspan(at)) {
    shape.hidden = static_cast<uint32_t>(shape.hidden + hiddenBy);
    shape.hiddenEnd = static_cast<uint32_t>(shape.hiddenEnd + hiddenBy);
    shape.vertices = static_cast<uint32_t>(shape.vertices + verticesBy);
    shape.verticesEnd = static_cast<uint32_t>(shape.verticesEnd + verticesBy);
    shape.indices = static_cast<uint32_t>(shape.indices + indicesBy);
    shape.indicesEnd = static_cast<uint32_t>(shape.indicesEnd + indicesBy);
  }
}

void Painter::Tape::Clear() {
  shapes.clear();
  hidden.clear();
  vertices.clear();
  indices.clear();
}

void Painter::Tape::Truncate(size_t count) {
  if (count >= shapes.size()) return;
  const Shape& first = shapes[count];
  hidden.resize(first.hidden);
  vertices.resize(first.vertices);
  indices.resize(first.indices);
  shapes.resize(count);
}

bool Painter::Tape::Same(size_t shape, const Tape& other, size_t otherShape) const {
  const Shape& b = other.shapes[otherShape];
  const auto range = [](const auto& list, uint32_t from, uint32_t to) {
    return std::span(list).subspan(from, to - from);
  };
  return Holds(shape, b, range(other.hidden, b.hidden, b.hiddenEnd), range(other.vertices, b.vertices, b.verticesEnd),
               range(other.indices, b.indices, b.indicesEnd));
}

bool Painter::Tape::Holds(size_t shape, const Shape& b, std::span<const Rect> bHidden,
                          std::span<const Vertex> bVertices, std::span<const int> bIndices) const {
  const Shape& a = shapes[shape];
  const auto range = [](const auto& list, uint32_t from, uint32_t to) {
    return std::span(list).subspan(from, to - from);
  };
  return a.kind == b.kind && a.blend == b.blend && a.texture == b.texture && a.uv == b.uv &&
         a.transform == b.transform && a.rect == b.rect && a.color == b.color && a.legs == b.legs &&
         std::ranges::equal(range(hidden, a.hidden, a.hiddenEnd), bHidden) &&
         std::ranges::equal(range(vertices, a.vertices, a.verticesEnd), bVertices) &&
         std::ranges::equal(range(indices, a.indices, a.indicesEnd), bIndices);
}

// A shape may join an earlier batch when nothing painted since lies under it. What dims the whole screen below a
// popup takes nothing else, so that what lies below it can be kept apart.
Batch& Painter::BatchFor(Texture* texture, bool blended, const Rect& bounds) {
  const Rect shown = bounds.Intersection(Clip());
  const bool cut = !Holds(Clip(), bounds.Intersection(clips.front()));
  Step* step = logging && !steps.empty() ? &steps.back() : nullptr;
  if (step) step->shown = shown;
  if (step && step->batch != Step::kNone) {
    // A shape that joins two batches could not be taken back.
    dropped = true;
    step = nullptr;
  }
  for (size_t back = 1; back <= std::min(batchCount - passStart, kBatchesLookedBack); ++back) {
    Batch& batch = batches[batchCount - back];
    if (Dims(batch, clips.front())) break;
    if (batch.texture == texture && batch.blended == blended &&
        (cut ? batch.clip == Clip() : Holds(batch.clip, shown))) {
      if (step) {
        *step = {.clip = step->clip,
                 .shown = shown,
                 .batchCount = step->batchCount,
                 .batch = static_cast<uint32_t>(batchCount - back),
                 .corners = static_cast<uint32_t>(batch.corners.size()),
                 .indices = static_cast<uint32_t>(batch.indices.size()),
                 .hiding = static_cast<uint32_t>(batch.hiding.size()),
                 .footprints = static_cast<uint32_t>(batch.footprint.size()),
                 .pixels = batch.pixels,
                 .uvPerPixel = batch.uvPerPixel};
        lowestTouched = std::min(lowestTouched, batchCount - back);
        members[batchCount - back].push_back(static_cast<uint32_t>(steps.size() - 1));
      }
      Touch(batchCount - back);
      Rect was;
      const int grown = Extend(batch.footprint, shown, was);
      if (step && grown >= 0) {
        step->grown = grown;
        step->grownFrom = was;
      }
      return batch;
    }
    if (std::ranges::any_of(batch.footprint, [&](const Rect& rect) { return Cover(rect, shown); })) break;
  }
  if (batchCount == batches.size()) {
    batches.emplace_back();
    members.emplace_back();
  }
  members[batchCount].clear();
  if (step) {
    step->batch = static_cast<uint32_t>(batchCount);
    step->began = true;
    lowestTouched = std::min(lowestTouched, batchCount);
    members[batchCount].push_back(static_cast<uint32_t>(steps.size() - 1));
  }
  Touch(batchCount);
  Batch& batch = batches[batchCount++];
  highest = std::max(highest, batchCount);
  batch.texture = texture;
  batch.blended = blended;
  batch.clip = Clip();
  batch.corners.clear();
  batch.indices.clear();
  batch.footprint.assign(1, shown);
  batch.pixels = 0;
  batch.uvPerPixel = {};
  batch.hiding.clear();
  return batch;
}

void Painter::Hide(Batch& batch) {
  batch.hiding.insert(batch.hiding.end(), hidden.begin(), hidden.end());
  hidden.clear();
}

void Painter::PushClip(const Rect& pixels) {
  const Rect inside = Clip().Intersection(pixels);
  clips.push_back({{Round(inside.min.x), Round(inside.min.y)}, {Round(inside.max.x), Round(inside.max.y)}});
}

void Painter::PopClip() {
  if (clips.size() > 1) clips.pop_back();
}

void Painter::Begin(RenderTexture* newTarget, Vec2 pixels, std::optional<Color> background) {
  EndPass();
  target = newTarget;
  size = pixels;
  clips.assign(1, {{}, pixels});
  pendingClear = background;
  if (newTarget) return;
  // The screen's batches stay from the last frame where it began just so, in the same place.
  logging = true;
  same = keptPass.frame + 1 == frames && !keptPass.dropped && keptPass.first == passStart && highest <= passStart &&
         keptPass.size == pixels && keptPass.clear == background;
  if (!same) steps.clear();
  stepAt = 0;
  lowestTouched = same ? SIZE_MAX : passStart;
  touched.assign(batches.size(), same ? 0 : 1);
  askedAsBefore = false;
  patched = false;
  dropped = false;
  asked.Clear();
  askedClips.clear();
}

void Painter::EndPass() {
  const bool screen = logging;
  const size_t kept = screen ? EndSteps() : 0;
  const Pass pass{target, size, std::exchange(pendingClear, {}), passStart, batchCount, false, kept};
  if (screen && checked) CheckKept(pass);
  passStart = batchCount;
  if (pass.first == pass.end && !pass.clear) return;
  for (size_t i = pass.first; i < pass.end; ++i) {
    ++stats.drawCalls;
    stats.triangles += Count(batches[i].indices) / 3;
    paintedPixels += batches[i].pixels;
  }
  passes.push_back(pass);
}

void Painter::Flush() {
  EndPass();
  DrawPasses(false, 0, false);
  // The batches after it start afresh, and the next frame's cannot be those of this one.
  keptPass.frame = -2;
  // What was drawn early is not in the frame's fingerprints.
  flushedEarly = true;
}

bool Painter::Finish(bool mayKeep, int screenAge, bool showsParts) {
  EndPass();
  // What was drawn early, with its pages, is not among the batches.
  if (!dry && !flushedEarly) Texture::MakeRoom(std::span(batches.data(), batchCount));
  const bool changed = DrawPasses(mayKeep && !std::exchange(flushedEarly, false), screenAge, showsParts);
  ++frames;
  return changed;
}

void Painter::CheckKept(const Pass& pass) const {
  Painter fresh;
  fresh.SetDry(true);
  fresh.Begin(nullptr, pass.size, pass.clear);
  for (size_t i = 0; i < asked.shapes.size(); ++i) {
    fresh.clips.resize(1);
    fresh.clips.push_back(askedClips[i]);
    fresh.Replay(asked, i, i + 1);
  }
  const std::span<const Batch> kept(batches.data() + pass.first, pass.end - pass.first);
  const std::span<const Batch> afresh(fresh.batches.data(), fresh.batchCount);
  const auto [differs, unused] =
      std::ranges::mismatch(kept, afresh, [](const Batch& a, const Batch& b) { return SameBatch(a, b); });
  if (differs == kept.end() && kept.size() == afresh.size()) return;
  Log::Error(
      "the screen's batches kept from the last frame differ from those built afresh, from batch {} of {} ({} "
      "afresh; {} kept)",
      differs - kept.begin(), kept.size(), afresh.size(), pass.kept);
}

FrameStats Painter::TakeStats(Vec2 screen) {
  stats.fill = static_cast<float>(std::exchange(paintedPixels, 0) / std::max(1.0f, screen.x * screen.y));
  return std::exchange(stats, {});
}

}  // namespace engine
