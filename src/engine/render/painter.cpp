#include "engine/render/painter.h"

#include <chrono>
#include <string_view>
#include <utility>

#include "engine/core/error.h"
#include "engine/core/log.h"
#include "engine/render/device.h"
#include "engine/render/render_texture.h"
#include "engine/render/sprite.h"

namespace engine {
namespace {

constexpr Rect kWhole{{0, 0}, {1, 1}};
constexpr size_t kFootprintRects = 24;
constexpr float kLeastCutPixels = 48 * 48;
constexpr size_t kBatchesLookedBack = 16;
// Beyond this share of the screen changing below a popup or below what moves, what lies there is not worth keeping.
constexpr float kMostBelowChanged = 0.3f;

std::array<uint8_t, 4> Pack(Color color, Blend blend) {
  const float alpha = Clamp01(color.a) * 255;
  const auto byte = [](float value) { return static_cast<uint8_t>(value >= 0 ? value + 0.5f : 0); };
  return {byte(Clamp01(color.r) * alpha), byte(Clamp01(color.g) * alpha), byte(Clamp01(color.b) * alpha),
          byte(blend == Blend::Additive ? 0 : alpha)};
}

float Area(const Rect& rect) { return rect.IsEmpty() ? 0 : rect.Size().x * rect.Size().y; }
bool Holds(const Rect& outer, const Rect& inner) { return outer.Contains(inner.min) && outer.Contains(inner.max); }
// One plain shape over all of `screen`, as a popup dims what lies below it.
bool Dims(const Batch& batch, const Rect& screen) {
  return !batch.texture && batch.blended && batch.indices.size() == 6 && batch.footprint.size() == 1 &&
         Holds(batch.footprint[0], screen);
}
Rect Union(const Rect& a, const Rect& b) { return a.Including(b.min).Including(b.max); }
// Shapes that only touch, like the pieces of a nine-slice picture, share no pixel.
bool Cover(const Rect& a, const Rect& b) {
  return a.min.x < b.max.x && a.max.x > b.min.x && a.min.y < b.max.y && a.max.y > b.min.y;
}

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

// Notes how fast a triangle runs through its texture.
void NoteScale(Batch& batch, const Batch::Corner& a, const Batch::Corner& b, const Batch::Corner& c) {
  const Affine toUv =
      Affine{b.uv - a.uv, c.uv - a.uv} * Affine{b.position - a.position, c.position - a.position}.Inverse();
  const Vec2 scale{Vec2{toUv.xAxis.x, toUv.yAxis.x}.Length(), Vec2{toUv.xAxis.y, toUv.yAxis.y}.Length()};
  batch.uvPerPixel = batch.indices.empty() ? Rect{scale, scale} : batch.uvPerPixel.Including(scale);
}

// Neighbours, like the letters of a word, share a rectangle.
void Extend(std::vector<Rect>& footprint, const Rect& bounds) {
  Rect* nearest = nullptr;
  float leastWaste = std::numeric_limits<float>::max();
  for (auto rect = footprint.rbegin(); rect != footprint.rend() && leastWaste > Area(bounds); ++rect) {
    const float waste = Area(Union(*rect, bounds)) - Area(*rect) - Area(bounds);
    if (waste >= leastWaste) continue;
    leastWaste = waste;
    nearest = &*rect;
  }
  if (nearest && (leastWaste <= Area(bounds) || footprint.size() == kFootprintRects)) {
    *nearest = Union(*nearest, bounds);
  } else {
    footprint.push_back(bounds);
  }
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

// What of `parts` lies outside `hole`, as up to four pieces of each that it cuts.
std::vector<Rect> Without(const std::vector<Rect>& parts, const Rect& hole) {
  std::vector<Rect> rest;
  for (const Rect& part : parts) {
    const Rect inside = part.Intersection(hole);
    if (!(Area(inside) > 0)) {
      rest.push_back(part);
      continue;
    }
    for (const Rect& piece : {Rect{part.min, {part.max.x, inside.min.y}}, Rect{{part.min.x, inside.max.y}, part.max},
                              Rect{{part.min.x, inside.min.y}, {inside.min.x, inside.max.y}},
                              Rect{{inside.max.x, inside.min.y}, {part.max.x, inside.max.y}}}) {
      if (Area(piece) > 0) rest.push_back(piece);
    }
  }
  return rest;
}

// Cuts out of `parts` where the screen already holds what they would paint, unless `mustPaint` lies there, where that
// spares more painting than the draw calls of the pieces that it leaves cost.
std::vector<Rect> WithoutHeld(std::vector<Rect> parts, std::span<const Rect> held, std::span<const Rect> mustPaint) {
  // Each piece costs draw calls: a hole is cut out only where it spares this many pixels, and into no more pieces.
  constexpr float kLeastSpared = 8192;
  constexpr size_t kMostPieces = 12;
  for (const Rect& hole : held) {
    if (std::ranges::any_of(mustPaint, [&](const Rect& rect) { return Cover(rect, hole); })) continue;
    float spared = 0;
    for (const Rect& part : parts) spared += Area(part.Intersection(hole));
    if (spared < kLeastSpared) continue;
    std::vector<Rect> pieces = Without(parts, hole);
    if (pieces.size() <= kMostPieces) parts = std::move(pieces);
  }
  return parts;
}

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
  const float whole = std::abs(Cross(transform.xAxis, transform.yAxis) * rect.Size().x * rect.Size().y);
  // A small quad is not worth the extra corners.
  if (whole < kLeastCutPixels) return Quad(texture, uv, transform, rect, color);
  const Rect bounds = transform.Bounds(rect);
  float cut = 0;
  for (const Vec2 leg : legs) cut += leg.x * leg.y / 2;
  const float pixels = ShownPixels(whole * (1 - cut), bounds, Clip());
  if (!(pixels > 0 && color.a > 0)) return;

  Batch& batch = BatchFor(texture, true, bounds);
  Hide(batch);
  const auto first = static_cast<uint32_t>(batch.corners.size());
  const auto packed = Pack(color, Blend::Alpha);
  const auto [bl, br, tr, tl] = legs;
  for (const Vec2 point :
       {Vec2{bl.x, 0}, {1 - br.x, 0}, {1, br.y}, {1, 1 - tr.y}, {1 - tr.x, 1}, {tl.x, 1}, {0, 1 - tl.y}, {0, bl.y}}) {
    batch.corners.push_back({transform.Point(rect.min + point * rect.Size()), uv.min + point * uv.Size(), packed});
  }
  NoteScale(batch, {transform.Point(rect.min), uv.min, packed},
            {transform.Point({rect.max.x, rect.min.y}), {uv.max.x, uv.min.y}, packed},
            {transform.Point(rect.max), uv.max, packed});
  for (uint32_t i = 2; i < 8; ++i) batch.indices.insert(batch.indices.end(), {first, first + i - 1, first + i});
  batch.pixels += pixels;
}

void Painter::Sliced(const Sprite& sprite, const Affine& transform, const Rect& rect, Color color, float marginScale) {
  if (rect.IsEmpty() || !transform.Bounds(rect).Overlaps(Clip())) return;
  // The four cuts along one axis: x in the picture, y in `rect`.
  const auto cuts = [&](float low, float high, float side, float from, float to) {
    const float scale = low + high > 0 ? std::min(marginScale, (to - from) / (low + high)) : 0;
    // Margins that meet still need a middle to stretch.
    const float middleEnd = std::max(side - high, low + 0.01f);
    return std::array<Vec2, 4>{
        {{0, from}, {low / side, from + low * scale}, {middleEnd / side, to - high * scale}, {1, to}}};
  };
  const Margins& slice = sprite.Slice();
  const auto xs = cuts(slice.left, slice.right, sprite.Size().x, rect.min.x, rect.max.x);
  const auto ys = cuts(slice.bottom, slice.top, sprite.Size().y, rect.min.y, rect.max.y);
  const Color centre = sprite.Baked().centre;
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      const Rect piece{{xs[column].y, ys[row].y}, {xs[column + 1].y, ys[row + 1].y}};
      // A plain middle costs a draw call of its own, so only a large one saves more than it costs.
      if (row == 1 && column == 1 && centre.a > 0 && OpaqueIfLarge(transform, piece) == Blend::Opaque) {
        Fill(transform, piece, centre * color);
      } else {
        PicturePart(sprite, {{xs[column].x, ys[row].x}, {xs[column + 1].x, ys[row + 1].x}}, transform, piece, color);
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
  const Rect bounds = transform.Bounds(rect);
  const float area = std::abs(Cross(transform.xAxis, transform.yAxis) * rect.Size().x * rect.Size().y);
  const float pixels = ShownPixels(area, bounds, Clip());
  if (!(pixels > 0 && color.a > 0)) return;

  const bool blended = blend != Blend::Opaque || color.a < 1;
  const bool upright = transform.xAxis.y == 0 && transform.yAxis.x == 0;
  if (!blended && upright && Holds(bounds.Intersection(Clip()).Grown({0.25f, 0.25f}), clips.front())) {
    // It hides everything painted so far.
    batchCount = passStart;
  }
  // A plain opaque colour hides all below it, though blended.
  if (blended && !texture && blend == Blend::Alpha && color.a >= 1 && upright) hidden.push_back(bounds);
  Batch& batch = BatchFor(texture, blended, bounds);
  Hide(batch);
  const auto first = static_cast<uint32_t>(batch.corners.size());
  const auto packed = Pack(color, blend);
  batch.corners.insert(batch.corners.end(),
                       {{transform.Point(rect.min), uv.min, packed},
                        {transform.Point({rect.max.x, rect.min.y}), {uv.max.x, uv.min.y}, packed},
                        {transform.Point(rect.max), uv.max, packed},
                        {transform.Point({rect.min.x, rect.max.y}), {uv.min.x, uv.max.y}, packed}});
  NoteScale(batch, batch.corners[first], batch.corners[first + 1], batch.corners[first + 2]);
  batch.indices.insert(batch.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
  batch.pixels += pixels;
}

void Painter::Triangles(Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices,
                        const Affine& transform, Color color, Blend blend) {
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
  // Meshes are mostly of one colour, which is packed once.
  Color last = vertices[0].color;
  std::array<uint8_t, 4> packed = Pack(last * color, blend);
  for (size_t i = 0; i < vertices.size(); ++i) {
    if (!(vertices[i].color == last)) packed = Pack((last = vertices[i].color) * color, blend);
    batch.corners.push_back({points[i], vertices[i].uv, packed});
  }
  const bool inside = Holds(Clip(), bounds);
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    const Vec2 a = points[indices[i]], b = points[indices[i + 1]], c = points[indices[i + 2]];
    const float area = std::abs(Cross(b - a, c - a)) / 2;
    const float pixels = inside ? area : ShownPixels(area, Rect{a, a}.Including(b).Including(c), Clip());
    if (!(pixels > 0)) continue;
    const Batch::Corner* added = &batch.corners[first];
    if (texture) NoteScale(batch, added[indices[i]], added[indices[i + 1]], added[indices[i + 2]]);
    for (const int index : indices.subspan(i, 3)) batch.indices.push_back(first + index);
    batch.pixels += pixels;
  }
}

// A shape may join an earlier batch when nothing painted since lies under it. What dims the whole screen below a
// popup takes nothing else, so that what lies below it can be kept apart.
Batch& Painter::BatchFor(Texture* texture, bool blended, const Rect& bounds) {
  const Rect shown = bounds.Intersection(Clip());
  const bool cut = !Holds(Clip(), bounds.Intersection(clips.front()));
  for (size_t back = 1; back <= std::min(batchCount - passStart, kBatchesLookedBack); ++back) {
    Batch& batch = batches[batchCount - back];
    if (Dims(batch, clips.front())) break;
    if (batch.texture == texture && batch.blended == blended &&
        (cut ? batch.clip == Clip() : Holds(batch.clip, shown))) {
      Extend(batch.footprint, shown);
      return batch;
    }
    if (std::ranges::any_of(batch.footprint, [&](const Rect& rect) { return Cover(rect, shown); })) break;
  }
  if (batchCount == batches.size()) batches.emplace_back();
  Batch& batch = batches[batchCount++];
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
}

void Painter::EndPass() {
  const Pass pass{target, size, std::exchange(pendingClear, {}), passStart, batchCount};
  passStart = batchCount;
  if (pass.first == pass.end && !pass.clear) return;
  for (size_t i = pass.first; i < pass.end; ++i) {
    ++stats.drawCalls;
    stats.triangles += Count(batches[i].indices) / 3;
    paintedPixels += batches[i].pixels;
  }
  passes.push_back(pass);
}

namespace {

uint64_t Combine(uint64_t hash, uint64_t part) {
  return hash ^ (part + 0x9E3779B97F4A7C15 + (hash << 6) + (hash >> 2));
}

uint64_t CombineBytes(uint64_t hash, const void* first, size_t length) {
  return Combine(hash, std::hash<std::string_view>{}({static_cast<const char*>(first), length}));
}

// Everything that the card would be given for one batch, with what its picture holds.
uint64_t Print(const Batch& batch) {
  uint64_t hash = Combine(std::hash<const void*>{}(batch.texture), batch.texture ? batch.texture->Version() : 0);
  hash = Combine(hash, batch.blended);
  hash = CombineBytes(hash, &batch.clip, sizeof batch.clip);
  hash = CombineBytes(hash, &batch.uvPerPixel, sizeof batch.uvPerPixel);
  hash = CombineBytes(hash, batch.corners.data(), std::span(batch.corners).size_bytes());
  return CombineBytes(hash, batch.indices.data(), std::span(batch.indices).size_bytes());
}

}  // namespace

// Everything that the card would be given for one pass, with what the pictures hold.
uint64_t Painter::Fingerprint(const Pass& pass) const {
  uint64_t hash = CombineBytes(0, &pass.size, sizeof pass.size);
  const Color clear = pass.clear.value_or(Color{-1, -1, -1, -1});
  hash = CombineBytes(hash, &clear, sizeof clear);
  for (size_t i = pass.first; i < pass.end; ++i) hash = Combine(hash, Print(batches[i]));
  return hash;
}

bool Painter::DrawPasses(bool mayKeep, int screenAge, bool showsParts) {
  shownParts.clear();
  const auto start = std::chrono::steady_clock::now();
  // A dry frame paints nothing that could be kept.
  mayKeep = mayKeep && !dry;
  const auto screen = std::ranges::find(passes, nullptr, &Pass::target);
  // After a run of frames that change most of the screen, like a race, its squares are fingerprinted only now and
  // then, two frames in a row, since that costs time too.
  constexpr int kRestingTurn = 8;
  const bool looks = wholeRun < kWholeBeforeResting || wholeRun % kRestingTurn >= kRestingTurn - 2;
  const bool inParts = mayKeep && std::ranges::count(passes, nullptr, &Pass::target) == 1 && screen->clear;
  if (inParts && !looks) ++wholeRun;
  if (!inParts || !looks) {
    tiles.Forget();
    keptWhole = false;
  }
  // A target that would be painted just as it was keeps what it holds; one that changes changes what shows it.
  for (Pass& pass : passes) {
    if (!pass.target) continue;
    const uint64_t fingerprint = Fingerprint(pass);
    const auto last = drawnInto.find(pass.target);
    pass.unchanged = mayKeep && last != drawnInto.end() && last->second.version == pass.target->Version() &&
                     last->second.fingerprint == fingerprint;
    if (!pass.unchanged) pass.target->Changed();
    drawnInto[pass.target] = {0, fingerprint};
  }
  bool screenChanged = false;
  if (!dry && !device) device = std::make_unique<Device>();
  for (const Pass& pass : passes) {
    const std::span<const Batch> passBatches(batches.data() + pass.first, pass.end - pass.first);
    if (pass.target) {
      if (dry) {
        drawnInto.erase(pass.target);
        continue;
      }
      if (!pass.unchanged) device->Draw(pass.target, pass.size, pass.clear, passBatches);
      drawnInto[pass.target].version = pass.target->Version();
    } else if (inParts && looks) {
      PrepareTextures(passBatches);
      ScreenTiles::Change change = tiles.Update(pass.size, *pass.clear, passBatches, screenAge);
      screenChanged = !change.whole.empty();
      if (!screenChanged) wholeRun = 0;
      if (screenChanged) DrawScreen(pass, passBatches, std::move(change), screenAge, showsParts);
    } else {
      screenChanged = true;
      stats.repainted = 1;
      if (!dry) DrawWhole(pass, passBatches, mayKeep);
    }
  }
  // Targets that went away are forgotten now and then.
  constexpr size_t kMostTargetsRemembered = 64;
  if (drawnInto.size() > kMostTargetsRemembered) drawnInto.clear();
  stats.driverSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  passes.clear();
  batchCount = passStart = 0;
  return screenChanged;
}

// A screen whose buffer still holds a frame shown before is painted only where it differs from that one, and one
// that can show parts of a frame shows only those. Otherwise, where little changed, the changed parts are painted
// into the frame kept on the card, which is then copied to the screen; where much changed, the whole frame is painted
// straight onto the screen, as it always was.
void Painter::DrawScreen(const Pass& pass, std::span<const Batch> passBatches, ScreenTiles::Change change,
                         int screenAge, bool showsParts) {
  // Beyond this, the draw calls of many parts cost more than the fill they spare.
  constexpr float kMostPainted = 0.6f;
  // The copy costs about as much as painting half a screen.
  constexpr float kMostCopied = 0.5f;
  // Over the copy of what lies below a popup, a part costs no more than the same part of a whole frame.
  constexpr float kMostOverUnderlay = 0.9f;
  const float screen = pass.size.x * pass.size.y;
  const auto area = [&](const std::vector<Rect>& parts) {
    float sum = 0;
    for (const Rect& part : parts) sum += part.Size().x * part.Size().y / screen;
    return sum;
  };
  const bool kept = std::exchange(keptWhole, false);
  // What was copied from the frame kept apart may be rounded otherwise than what is painted on the screen.
  if (kept) change.sinceShown.assign(1, Rect{{}, pass.size});
  const bool overUnderlay = screenAge > 0 && area(change.sinceShown) < kMostOverUnderlay;
  // A screen that changes most of itself, like one opened over another, has had no clock tick yet.
  if (overUnderlay) {
    NoteStill(passBatches);
  } else {
    stillWait = kFirstStillWait;
  }
  if (overUnderlay && DrawOverUnderlay(pass, passBatches, change)) {
    wholeRun = 0;
    if (showsParts) shownParts = std::move(change.whole);
    return;
  }
  if ((screenAge > 0 && area(change.sinceShown) < kMostPainted) ||
      (screenAge == 0 && showsParts && area(change.whole) < kMostPainted)) {
    const std::vector<Rect> parts = screenAge > 0 ? WithoutHeld(change.sinceShown, tiles.Held(passBatches, 0), {})
                                                  : std::vector{Rect{{}, pass.size}};
    device->Draw(nullptr, pass.size, pass.clear, passBatches, parts);
    stats.repainted = area(parts);
    if (showsParts) shownParts = std::move(change.whole);
    wholeRun = 0;
    if (checked) Check(true, pass, passBatches, parts.size());
  } else if (screenAge == 0 && area(change.whole) < kMostCopied) {
    if (!kept) change.whole.assign(1, Rect{{}, pass.size});
    device->DrawKept(pass.size, pass.clear, passBatches, change.whole);
    keptWhole = true;
    wholeRun = 0;
    stats.repainted = area(change.whole);
    if (checked) Check(false, pass, passBatches, change.whole.size());
  } else {
    DrawWhole(pass, passBatches, true);
    // Shown by a copy, not a swap, the buffer still holds this frame, so that the next one may be painted in parts
    // again: after a swap, what it holds is not known, and a screen that changes more than a part at a time would be
    // painted whole from then on. A run of frames that change all of the screen, like a race, is swapped as it always
    // was, until one changes less, like the result that follows it.
    const bool all = area(change.whole) >= kMostOverUnderlay;
    if (showsParts && (wholeRun < kWholeBeforeResting || !all)) shownParts.assign(1, Rect{{}, pass.size});
    wholeRun = all ? wholeRun + 1 : 0;
    stats.repainted = 1;
  }
}

// A page loaded again with finer levels for one batch changes what others show, so all are loaded before any of them
// is painted in parts.
void Painter::PrepareTextures(std::span<const Batch> passBatches) {
  for (const Batch& batch : passBatches) {
    if (batch.texture && !batch.indices.empty()) batch.texture->Prepare(batch.uvPerPixel);
  }
}

// Counts the frames in a row whose first batches, as many as last time, stood still. Each time that what was kept of
// them changes, they must stand still twice as long before they are kept again, so that a clock that ticks among them
// does not have the whole screen painted every few seconds, until most of the screen changes.
void Painter::NoteStill(std::span<const Batch> passBatches) {
  constexpr int kLongestWait = 1200;
  std::vector<uint64_t> prints;
  prints.reserve(passBatches.size());
  for (const Batch& batch : passBatches) prints.push_back(Print(batch));
  const auto [same, unused] = std::ranges::mismatch(prints, batchPrints);
  const auto standing = static_cast<size_t>(same - prints.begin());
  stillFrames = standing == still ? stillFrames + 1 : 0;
  if (standing != still && std::exchange(keptStill, false)) stillWait = std::min(2 * stillWait, kLongestWait);
  still = standing;
  batchPrints = std::move(prints);
}

// A popup dims the screen below it with one shape over the whole of it. What lies below changes little while the
// popup's rays and sparkles change most of the screen, so it is kept on the card, painted again only where it changed,
// and copied under the popup: that costs a tenth of a screen of fill where the menu below costs several. Where
// `stillToo`, what has stood still for a while below what moves, like the room behind the rays that turn behind a car,
// is kept the same way. Returns how many batches lie below, or 0 where they are not worth keeping.
size_t Painter::Below(const Pass& pass, std::span<const Batch> passBatches, bool stillToo) {
  // Painting what stands still costs this many screens of fill before its copy pays, where only parts are painted.
  constexpr float kLeastStill = 1;
  // Painting what is below costs this many screens of fill before its copy pays.
  constexpr float kLeastBelow = 1.5f;
  const Rect screen{{}, pass.size};
  const auto dimming = std::ranges::find_if(passBatches.rbegin(), passBatches.rend(),
                                            [&](const Batch& batch) { return Dims(batch, screen); });
  const size_t split = passBatches.rend() - dimming;
  float below = 0;
  for (size_t i = 0; i < split; ++i) below += passBatches[i].pixels;
  if (split > 0 && pass.clear && below >= kLeastBelow * Area(screen)) return split;
  if (stillToo && pass.clear && stillFrames >= stillWait && still > 0 && still < passBatches.size()) {
    below = 0;
    for (size_t i = 0; i < still; ++i) below += passBatches[i].pixels;
    if (below >= kLeastStill * Area(screen)) return still;
  }
  underlay.Forget();
  if (device) device->ReleaseUnderlay();
  return 0;
}

// Paints only where the frame changed, over the copy of what lies below a popup, if that still holds. Where a little
// of what lies below changed, like a coin that turns in the race behind a result, it is painted again there first,
// and kept.
bool Painter::DrawOverUnderlay(const Pass& pass, std::span<const Batch> passBatches,
                               const ScreenTiles::Change& change) {
  const size_t split = Below(pass, passBatches, true);
  if (split == 0) return false;
  const std::vector<Rect> changedBelow = underlay.Update(pass.size, *pass.clear, passBatches.first(split), 1).whole;
  // What stands still below what moves is kept from a frame painted whole, once.
  if (!changedBelow.empty() && split == still) {
    const Rect whole{{}, pass.size};
    device->DrawOverUnderlay(pass.size, *pass.clear, passBatches, split, std::span(&whole, 1));
    keptStill = true;
    stats.repainted = 1;
    if (checked) Check(true, pass, passBatches, 1);
    return true;
  }
  float changed = 0;
  for (const Rect& part : changedBelow) changed += Area(part) / Area({{}, pass.size});
  if (changed > kMostBelowChanged) {
    // It moves; the next frame painted whole keeps it again.
    underlay.Forget();
    return false;
  }
  const std::vector<Rect> parts =
      WithoutHeld(ScreenTiles::Joined(change.sinceShown, changedBelow), tiles.Held(passBatches, split), changedBelow);
  device->DrawOverUnderlay(pass.size, *pass.clear, passBatches, split, changedBelow, parts);
  float painted = 0;
  for (const Rect& part : parts) painted += Area(part) / Area({{}, pass.size});
  stats.repainted = painted;
  if (checked) Check(true, pass, passBatches, parts.size());
  return true;
}

void Painter::DrawWhole(const Pass& pass, std::span<const Batch> passBatches, bool mayKeep) {
  // A screen that may not keep what is painted, like one just resized, may not hold all of it yet either: the
  // window's buffer can take the new size only once this frame is shown. So nothing is kept of this frame.
  if (!mayKeep) {
    underlay.Forget();
    device->ReleaseUnderlay();
  }
  const size_t split = mayKeep ? Below(pass, passBatches, false) : 0;
  if (split == 0) return device->Draw(nullptr, pass.size, pass.clear, passBatches);
  PrepareTextures(passBatches);
  const ScreenTiles::Change change = underlay.Update(pass.size, *pass.clear, passBatches.first(split), 1);
  float changed = 0;
  for (const Rect& part : change.whole) changed += Area(part) / (pass.size.x * pass.size.y);
  if (changed > kMostBelowChanged && changed < 1) {
    // It moves: painted straight on the screen, and kept again once it stands still.
    underlay.Forget();
    return device->Draw(nullptr, pass.size, pass.clear, passBatches);
  }
  device->DrawOverUnderlay(pass.size, *pass.clear, passBatches, split, change.whole);
  if (checked) Check(true, pass, passBatches, change.whole.size());
}

void Painter::Check(bool screen, const Pass& pass, std::span<const Batch> passBatches, size_t parts) {
  if (const std::optional<Vec2> pixel = device->Compare(screen, pass.size, pass.clear, passBatches)) {
    Log::Error("the {} painted in {} parts differs from the whole frame at pixel {}, {} (from the bottom left)",
               screen ? "screen" : "frame kept apart", parts, pixel->x, pixel->y);
  }
}

void Painter::Flush() {
  EndPass();
  DrawPasses(false, 0, false);
  // What was drawn early is not in the frame's fingerprints.
  flushedEarly = true;
}

bool Painter::Finish(bool mayKeep, int screenAge, bool showsParts) {
  EndPass();
  return DrawPasses(mayKeep && !std::exchange(flushedEarly, false), screenAge, showsParts);
}

void Painter::Forget() {
  tiles.Forget();
  underlay.Forget();
  batchPrints.clear();
  stillFrames = 0;
  stillWait = kFirstStillWait;
  keptStill = false;
  keptWhole = false;
  wholeRun = 0;
  drawnInto.clear();
  if (device) device->ReleaseKept();
}

FrameStats Painter::TakeStats(Vec2 screen) {
  stats.fill = static_cast<float>(std::exchange(paintedPixels, 0) / std::max(1.0f, screen.x * screen.y));
  return std::exchange(stats, {});
}

}  // namespace engine
