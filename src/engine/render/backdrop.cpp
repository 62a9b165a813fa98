#include "engine/render/backdrop.h"

#include "engine/content/schema.h"
#include "engine/render/mesh.h"

namespace engine {
namespace {

constexpr float kEndless = 1e6f;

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
  const float tall = std::max(height * view.size.y, 1.0f);
  const bool repeats = sprite && sprite->Baked().repeatX;
  const Vec2 size{repeats ? tall * sprite->Size().x / sprite->Size().y : view.size.x, tall};
  const Vec2 corner{repeats ? -Wrap(offset.x, 1) * size.x : 0, bottom * view.size.y - offset.y * tall};
  return {corner, corner + size};
}

PictureColumn Backdrop::Between(float left, float right, const Rect& tile) const {
  const bool opaque = color.a >= 1 && topColor.value_or(color).a >= 1;
  if (!sprite || sprite->Baked().repeatY)
    return {0, opaque && (!sprite || sprite->Baked().opaque) ? kEndless : 0, kEndless};
  const std::vector<PictureColumn>& columns = sprite->Baked().columns;
  if (columns.empty())
    return {tile.min.y, opaque && sprite->Baked().opaque && tile.min.y <= 0 ? tile.max.y : 0, tile.max.y};

  const auto columnAt = [&](float x) { return FloorToInt((x - tile.min.x) / tile.Size().x * Count(columns)); };
  PictureColumn all{1, 1, 0};
  for (int i = columnAt(left); i <= columnAt(right); ++i) {
    const PictureColumn& column = columns[i % columns.size()];
    if (column.top > 0) all.bottom = std::min(all.bottom, column.bottom);
    all.solidTop = std::min(all.solidTop, column.solidTop);
    all.top = std::max(all.top, column.top);
  }
  const auto pixels = [&](float share) { return share > 0 ? tile.min.y + share * tile.Size().y : 0; };
  return {pixels(all.bottom), opaque ? pixels(all.solidTop) : 0, pixels(all.top)};
}

void Backdrop::Cover(const View& view, Skyline& skyline) {
  hidden = skyline;
  const Rect tile = Tile(view);
  for (int band = 0; band < Skyline::kBands; ++band) {
    skyline.Raise(band, Between(skyline.Left(band), skyline.Right(band), tile).solidTop);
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
  std::array<Rect, Skyline::kBands> fringe;
  for (int band = 0; band < Skyline::kBands; ++band) {
    const PictureColumn column = Between(hidden.Left(band), hidden.Right(band), tile);
    const auto between = [&](float from, float to) {
      return Rect{{hidden.Left(band), std::max(from, hidden.Height(band))},
                  {hidden.Right(band), std::min(to, view.size.y)}};
    };
    const float solidTop = Skyline::Floor(column.solidTop);
    solid[band] = between(0, solidTop);
    fringe[band] = between(std::max(solidTop, column.bottom), column.top);
  }
  // Narrow pieces are slow to fill, so what all bands share is painted as one.
  Rect shared{solid.front().min, solid.back().max};
  for (const Rect& rect : solid) shared = shared.Intersection({{0, rect.min.y}, {kEndless, rect.max.y}});
  if (shared.IsEmpty()) shared = {};
  paint(shared, Blend::Opaque);
  for (const Rect& rect : solid) {
    paint({rect.min, {rect.max.x, shared.min.y}}, Blend::Opaque);
    paint({{rect.min.x, std::max(rect.min.y, shared.max.y)}, rect.max}, Blend::Opaque);
  }
  for (const Rect& rect : fringe) paint(rect, Blend::Alpha);
}

}  // namespace engine
