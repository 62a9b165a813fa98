/*
 * Packs glyph coverage side by side into shelves stacked along the page, opening another only when
 * none of the same height has room left.
 */
#include "engine/render/glyph_page.h"

namespace engine {

std::optional<Rect> GlyphPage::Add(int columns, int rows, const uint8_t* coverage) {
  // Rounds up to a multiple of 16 with at least one row to spare: 15 rows give 16, and 16 give 32.
  const int height = (rows / 16 + 1) * 16;
  auto shelf = std::ranges::find_if(
      shelves, [&](const Shelf& other) { return other.height == height && other.used + columns <= kWidth; });
  if (shelf == shelves.end()) {
    const int y = shelves.empty() ? 0 : shelves.back().y + shelves.back().height;
    if (y + height > kHeight || columns > kWidth) return {};
    shelf = shelves.insert(shelf, {y, height});
  }
  if (!dry) texture.WriteCoverage(shelf->used, shelf->y, columns, rows, coverage);
  const auto uv = [&](int x, int y) { return Vec2{static_cast<float>(x) / kWidth, static_cast<float>(y) / kHeight}; };
  const Rect place{uv(shelf->used, shelf->y), uv(shelf->used + columns, shelf->y + rows)};
  // The extra column keeps neighbouring glyphs apart.
  shelf->used += columns + 1;
  return place;
}

void GlyphPage::Clear() {
  texture.Unload();
  shelves.clear();
  ++edition;
}

}  // namespace engine
