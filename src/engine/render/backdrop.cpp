/*
 * Paints a layer across the view and leaves out what nearer things hide. For each vertical band,
 * `Cover` stores the skyline raised so far and what this layer has there, then raises the skyline
 * by its own solid part. `DrawFirst` and `Draw` read that state, so `Cover` must run before them
 * with the same view. The first fills the plain stretch of each band, the second the solid rest
 * and the fringe above it.
 */
#include "engine/render/backdrop.h"

#include "engine/content/schema.h"
#include "engine/render/mesh.h"

namespace engine {
namespace {

constexpr float kEndless = 1e6f;

// The rows that all the columns of a band leave empty, in shares of the picture. Dropping some only paints more.
class EmptyRows {
 public:
  // Intersects the rows empty so far with this column's. After 0 to 0.2, 0.4 to 0.5 and 0.9 to 1,
  // a column filled from 0.3 to 0.8 leaves 0 to 0.2 and 0.9 to 1.
  void Keep(const PictureColumn& column) {
    const std::array<Span, 4> own =
        column.top > 0 ? std::array{Span{0, column.bottom}, column.gaps[0], column.gaps[1], Span{column.top, 1}}
                       : std::array{Span{0, 1}, Span{}, Span{}, Span{}};
    std::array<Span, 8> both;
    size_t bothCount = 0;
    for (size_t a = 0; a < count; ++a) {
      for (const Span& b : own) {
        const Span shared{std::max(spans[a].from, b.from), std::min(spans[a].to, b.to)};
        if (!shared.IsEmpty() && bothCount < both.size()) both[bothCount++] = shared;
      }
    }
    std::tie(spans, count) = std::pair(both, bothCount);
  }

  // The two widest between the picture's bottom and top, lowest first, in the pixels of `tile`.
  std::array<Span, 2> Gaps(const Rect& tile) const {
    const auto width = [](const Span& span) { return span.to - span.from; };
    std::array<Span, 2> gaps;
    for (size_t i = 0; i < count; ++i) {
      const Span gap{tile.min.y + spans[i].from * tile.Size().y, tile.min.y + spans[i].to * tile.Size().y};
      // Spans at the picture's edges lie below its bottom or above its top, so they are no gaps.
      // `gaps[1]` is the narrower one kept, the only one to beat.
      if (spans[i].from <= 0 || spans[i].to >= 1 || width(gap) <= width(gaps[1])) continue;
      gaps[1] = gap;
      if (width(gaps[1]) > width(gaps[0])) std::swap(gaps[0], gaps[1]);
    }
    if (!gaps[1].IsEmpty() && gaps[1].from < gaps[0].from) std::swap(gaps[0], gaps[1]);
    return gaps;
  }

 private:
  // Before the first column the whole picture counts as empty, so that intersecting starts from
  // everything.
  std::array<Span, 8> spans{Span{0, 1}};
  size_t count = 1;
};

}  // namespace

ENGINE_COMPONENT(Backdrop);

void Backdrop::Describe(Schema<Backdrop>& schema) {
  schema.Optional("sprite", &Backdrop::sprite)
      .Optional("topColor", &Backdrop::topColor)
      .Optional("bottom", &Backdrop::bottom)
      .Optional("height", &Backdrop::height)
      .Optional("offset", &Backdrop::offset)
      .Inherit<Drawable>();
}

Rect Backdrop::Tile(const View& view) const {
  // At least one pixel, since `Draw` inverts a transform scaled by the tile's size.
  const float tall = std::max(height * view.size.y, 1.0f);
  const bool repeats = sprite && sprite->Baked().repeatX;
  // A repeating picture keeps its proportions: in a view of 800x600 with `height` 0.5, a sprite of
  // 400x200 becomes 600x300, and an `offset.x` of 1.25 starts it at -150. Otherwise it is
  // stretched to the view's width and `offset.x` has no effect.
  const Vec2 size{repeats ? tall * sprite->Size().x / sprite->Size().y : view.size.x, tall};
  const Vec2 corner{repeats ? -Wrap(offset.x, 1) * size.x : 0, bottom * view.size.y - offset.y * tall};
  return {corner, corner + size};
}

PictureColumn Backdrop::Between(float left, float right, const Rect& tile) const {
  const bool opaque = color.a >= 1 && topColor.value_or(color).a >= 1;
  if (!sprite || sprite->Baked().repeatY)
    return {0, opaque && (!sprite || sprite->Baked().opaque) ? kEndless : 0, kEndless};
  const std::vector<PictureColumn>& columns = sprite->Baked().columns;
  // Without column data the tile counts as one block. Solid heights are measured from the view's
  // bottom, so it is solid only if it reaches down there.
  if (columns.empty())
    return {tile.min.y, opaque && sprite->Baked().opaque && tile.min.y <= 0 ? tile.max.y : 0, tile.max.y};

  const auto columnAt = [&](float x) { return FloorToInt((x - tile.min.x) / tile.Size().x * Count(columns)); };
  const int first = columnAt(left);
  PictureColumn all{1, 1, 0, 1, columns[first % columns.size()].plain};
  EmptyRows empty;
  for (int i = first; i <= columnAt(right); ++i) {
    const PictureColumn& column = columns[i % columns.size()];
    // An empty column has no bottom of its own and must not pull the common one down.
    if (column.top > 0) all.bottom = std::min(all.bottom, column.bottom);
    all.solidTop = std::min(all.solidTop, column.solidTop);
    all.top = std::max(all.top, column.top);
    // Columns of different plain colours share no plain stretch; once 0, the minimum stays 0.
    all.plainTop = column.plain == all.plain ? std::min(all.plainTop, column.plainTop) : 0;
    empty.Keep(column);
  }
  // A share of 0 means there is nothing and must stay 0, not become the tile's lower edge. In a
  // tile from 100 to 500, 0.25 becomes 200.
  const auto pixels = [&](float share) { return share > 0 ? tile.min.y + share * tile.Size().y : 0; };
  const float plainTop = opaque && all.plain.a > 0 ? pixels(all.plainTop) : 0;
  return {pixels(all.bottom), opaque ? pixels(all.solidTop) : 0, pixels(all.top), plainTop, all.plain * color,
          empty.Gaps(tile)};
}

void Backdrop::Cover(const View& view, Skyline& skyline) {
  // Copied before the loop raises it, or the layer would hide itself.
  hidden = skyline;
  const Rect tile = Tile(view);
  for (int band = 0; band < Skyline::kBands; ++band) {
    columns[band] = Between(skyline.Left(band), skyline.Right(band), tile);
    skyline.Raise(band, columns[band].solidTop);
  }
}

float Backdrop::PlainTop(int band, const View& view) const {
  const PictureColumn& column = columns[band];
  // Never above the solid part, so that `Draw` can go on from here to `solidTop`.
  return std::min({Skyline::Floor(column.plainTop), Skyline::Floor(column.solidTop), view.size.y});
}

// A software renderer fills plain colour far faster than a picture. What is farther is not painted where this is
// solid, so this can be painted before it.
void Backdrop::DrawFirst(Painter& painter, const View& view) {
  for (int band = 0; band < Skyline::kBands; ++band) {
    const Rect plain{{hidden.Left(band), hidden.Height(band)}, {hidden.Right(band), PlainTop(band, view)}};
    if (!plain.IsEmpty()) painter.Quad(nullptr, {}, {}, plain, columns[band].plain, Blend::Opaque);
  }
}

void Backdrop::Draw(Painter& painter, const View& view) {
  const Rect tile = Tile(view);
  const Affine toPicture = Affine::From(tile.min, 0, tile.Size()).Inverse();
  const auto paint = [&](const Rect& rect, Blend blend) {
    if (rect.IsEmpty()) return;
    if (sprite) return painter.PicturePart(*sprite, toPicture.Bounds(rect), {}, rect, color, blend);
    // The gradient has corners where it starts and ends.
    const float cuts[] = {rect.min.y, Clamp(tile.min.y, rect.min.y, rect.max.y),
                          Clamp(tile.max.y, rect.min.y, rect.max.y), rect.max.y};
    std::array<Vertex, 8> vertices;
    for (int i = 0; i < 8; ++i) {
      const Vec2 point{i % 2 ? rect.max.x : rect.min.x, cuts[i / 2]};
      vertices[i] = {point, {}, Lerp(color, topColor.value_or(color), toPicture.Point(point).y)};
    }
    static constexpr int kIndices[] = {0, 1, 2, 1, 3, 2, 2, 3, 4, 3, 5, 4, 4, 5, 6, 5, 7, 6};
    painter.Triangles(nullptr, vertices, kIndices, {}, {}, blend);
  };
  std::array<Rect, Skyline::kBands> solid;
  std::array<Rect, 3 * Skyline::kBands> fringe;
  for (int band = 0; band < Skyline::kBands; ++band) {
    const PictureColumn& column = columns[band];
    const auto between = [&](float from, float to) {
      return Rect{{hidden.Left(band), std::max(from, hidden.Height(band))},
                  {hidden.Right(band), std::min(to, view.size.y)}};
    };
    const float solidTop = Skyline::Floor(column.solidTop);
    solid[band] = between(std::max(PlainTop(band, view), 0.0f), solidTop);
    // Around the empty stretches, in whole blocks.
    float from = std::max(solidTop, column.bottom);
    for (int piece = 0; piece < 3; ++piece) {
      // A missing gap is out of reach, so this piece runs up to `top` and later ones come out
      // empty. Were blocks 8 pixels, a gap from 42 to 61 would end one piece at 48 and start the
      // next at 56.
      const Span gap = piece < 2 && !column.gaps[piece].IsEmpty() ? column.gaps[piece] : Span{kEndless, kEndless};
      const float to = std::min(Skyline::Floor(gap.from + Skyline::kBlock), column.top);
      fringe[3 * band + piece] = between(from, to);
      from = std::max(from, Skyline::Floor(gap.to));
    }
  }
  // Narrow pieces are slow to fill, so what all bands share is painted as one.
  Rect shared{solid.front().min, solid.back().max};
  for (const Rect& rect : solid) shared = shared.Intersection({{0, rect.min.y}, {kEndless, rect.max.y}});
  // An empty rectangle at 0 makes the loop below paint each band's solid part whole.
  if (shared.IsEmpty()) shared = {};
  // A little of it is painted blended, with the fringe, to spare a draw call.
  float solidPixels = 0;
  // An upside-down rectangle would count as a negative area.
  for (const Rect& rect : solid) solidPixels += rect.IsEmpty() ? 0 : rect.Size().x * rect.Size().y;
  const Blend solidBlend = solidPixels >= Painter::kLeastUnblendedPixels ? Blend::Opaque : Blend::Alpha;
  paint(shared, solidBlend);
  for (const Rect& rect : solid) {
    paint({rect.min, {rect.max.x, shared.min.y}}, solidBlend);
    paint({{rect.min.x, std::max(rect.min.y, shared.max.y)}, rect.max}, solidBlend);
  }
  for (const Rect& rect : fringe) paint(rect, Blend::Alpha);
}

}  // namespace engine
