/*
 * Reads a typeface through FreeType and turns its glyphs into stamps on a glyph page that fonts
 * share. Measures come from unscaled outlines divided by the em, so they hold for size 1, while
 * stamps are rasterised for one size and spread and packed into the page when first asked for. A
 * stamp is good only for the page's current edition: StampOf compares editions before it looks in
 * its cache, since another font may have cleared the page in between.
 */
#include "engine/render/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <cstring>
#include <unordered_map>

#include "engine/core/error.h"
#include "engine/core/paths.h"
#include "engine/render/glyph_page.h"
#include "engine/render/painter.h"

namespace engine {
namespace {

// The page that every font offered shares.
std::weak_ptr<GlyphPage> offeredPage;
// The same page, read while it lives: the interface asks its edition for every branch that it paints again.
const GlyphPage* offered = nullptr;

using OwnedGlyph = std::unique_ptr<FT_GlyphRec, decltype(&FT_Done_Glyph)>;

// Bottom row first, with a clear border of one pixel for the filter to fade into.
struct Coverage {
  int columns = 0;
  int rows = 0;
  Vec2 corner;
  std::vector<uint8_t> bytes;
};

Coverage ToCoverage(const FT_BitmapGlyphRec& glyph) {
  const int width = static_cast<int>(glyph.bitmap.width);
  const int height = static_cast<int>(glyph.bitmap.rows);
  if (width == 0 || height == 0) return {};
  Coverage coverage{width + 2, height + 2, {glyph.left - 1.0f, glyph.top - height - 1.0f}};
  coverage.bytes.resize(static_cast<size_t>(coverage.columns) * coverage.rows);
  for (int y = 0; y < height; ++y) {
    // FreeType's rows come top first here, so they are copied in reverse: with a height of 3, row
    // 0 goes to row 3 of 5 and row 2 to row 1, which leaves rows 0 and 4 clear.
    std::memcpy(&coverage.bytes[(height - y) * coverage.columns + 1], glyph.bitmap.buffer + y * glyph.bitmap.pitch,
                width);
  }
  return coverage;
}

// Adds `inner` to the larger `outer`.
void Merge(Coverage& outer, const Coverage& inner) {
  const int left = RoundToInt(inner.corner.x - outer.corner.x);
  const int bottom = RoundToInt(inner.corner.y - outer.corner.y);
  // Only the overlap is visited, so pixels of the inner glyph that fall outside the outer one are
  // dropped, not written out of bounds.
  for (int y = std::max(0, -bottom); y < std::min(inner.rows, outer.rows - bottom); ++y) {
    for (int x = std::max(0, -left); x < std::min(inner.columns, outer.columns - left); ++x) {
      uint8_t& byte = outer.bytes[(y + bottom) * outer.columns + x + left];
      byte = std::max(byte, inner.bytes[y * inner.columns + x]);
    }
  }
}

// The legs of the clear triangles in its corners, in shares of its sides, when cutting them off is worth the
// triangles: bottom left, bottom right, top right, top left.
std::array<Vec2, 4> EmptyCorners(const Coverage& coverage) {
  constexpr int kSpare = 2;  // pixels, for the filter
  constexpr int kLeastPixels = 24 * 24;
  constexpr float kLeastShare = 0.03f;
  if (coverage.columns * coverage.rows < kLeastPixels) return {};
  std::array<int, 4> nearest;
  nearest.fill(coverage.columns + coverage.rows);
  for (int y = 0; y < coverage.rows; ++y) {
    for (int x = 0; x < coverage.columns; ++x) {
      if (coverage.bytes[y * coverage.columns + x] == 0) continue;
      const int right = coverage.columns - 1 - x, top = coverage.rows - 1 - y;
      // Steps along both sides from each corner, so equal distances lie on a diagonal, as the cut
      // does.
      const std::array<int, 4> distances{x + y, right + y, right + top, x + top};
      for (size_t i = 0; i < nearest.size(); ++i) nearest[i] = std::min(nearest[i], distances[i]);
    }
  }
  std::array<Vec2, 4> legs;
  float empty = 0;
  for (size_t i = 0; i < legs.size(); ++i) {
    // In a stamp of 40 by 40 whose nearest covered pixel is 12 steps from a corner, the leg is 10
    // pixels, or 0.25 of each side. That triangle is 0.031 of the area, enough on its own to pass
    // the least share. Stopping at half the shorter side keeps two cuts on one side from crossing.
    const auto leg =
        static_cast<float>(std::clamp(nearest[i] - kSpare, 0, std::min(coverage.columns, coverage.rows) / 2));
    legs[i] = {leg / static_cast<float>(coverage.columns), leg / static_cast<float>(coverage.rows)};
    empty += legs[i].x * legs[i].y / 2;
  }
  return empty >= kLeastShare ? legs : std::array<Vec2, 4>{};
}

}  // namespace

struct Font::Face {
  ~Face() {
    // The stroker uses the library's memory and so goes first; closing the library also closes the
    // face opened from it.
    FT_Stroker_Done(stroker);
    FT_Done_FreeType(library);
  }

  // The filled glyph, or with a spread the band along its edge.
  Coverage Rasterise(unsigned index, int pixels, int spread) const {
    FT_Glyph glyph = nullptr;
    if (FT_Set_Pixel_Sizes(face, 0, pixels) || FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) ||
        FT_Get_Glyph(face->glyph, &glyph)) {
      return {};
    }
    if (spread > 0) {
      FT_Stroker_Set(stroker, spread, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
      FT_Glyph_Stroke(&glyph, stroker, true);
    }
    const bool failed = FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, true);
    // Stroking and rendering may each replace the glyph, so ownership is taken once the pointer is
    // final, whether or not rendering failed.
    const OwnedGlyph owned(glyph, FT_Done_Glyph);
    return failed ? Coverage{} : ToCoverage(*reinterpret_cast<FT_BitmapGlyph>(glyph));
  }

  FT_Library library = nullptr;
  FT_Face face = nullptr;
  FT_Stroker stroker = nullptr;
  float capHeight = 0;
  std::unordered_map<char32_t, Glyph> glyphs;
  std::unordered_map<uint64_t, Stamp> stamps;
  int stampEdition = 0;
};

Font::Font(const std::filesystem::path& file, std::shared_ptr<GlyphPage> page)
    : face(std::make_unique<Face>()), page(std::move(page)) {
  if (FT_Init_FreeType(&face->library) || FT_New_Face(face->library, file.c_str(), 0, &face->face) ||
      FT_Stroker_New(face->library, &face->stroker) || FT_Load_Char(face->face, 'H', FT_LOAD_NO_SCALE)) {
    throw Error("cannot read the font {}", file.string());
  }
  face->capHeight = static_cast<float>(face->face->glyph->metrics.horiBearingY) / face->face->units_per_EM;
}

Font::~Font() = default;

void Font::OfferAll(const std::shared_ptr<GlyphPage>& page) {
  offeredPage = page;
  offered = page.get();
  for (const auto& entry : std::filesystem::directory_iterator(Paths::Baked() / "fonts")) {
    Assets::Offer("fonts/" + entry.path().stem().string(),
                  [file = entry.path(), page] { return std::make_unique<Font>(file, page); });
  }
}

int Font::PageEdition() { return offeredPage.expired() ? 0 : offered->Edition(); }

float Font::CapHeight() const { return face->capHeight; }

Font::Glyph Font::GlyphOf(char32_t character) {
  const auto [found, isNew] = face->glyphs.try_emplace(character);
  Glyph& glyph = found->second;
  if (isNew) {
    // A character that the font lacks gets index 0, the font's missing glyph, and is remembered
    // like the rest.
    glyph.index = FT_Get_Char_Index(face->face, character);
    if (FT_Load_Glyph(face->face, glyph.index, FT_LOAD_NO_SCALE) == 0) {
      glyph.advance = static_cast<float>(face->face->glyph->advance.x) / face->face->units_per_EM;
    }
  }
  return glyph;
}

float Font::Kerning(unsigned leftIndex, unsigned rightIndex) {
  FT_Vector kerning{};
  FT_Get_Kerning(face->face, leftIndex, rightIndex, FT_KERNING_UNSCALED, &kerning);
  return static_cast<float>(kerning.x) / face->face->units_per_EM;
}

Font::Stamp Font::StampOf(Painter& painter, unsigned index, int pixels, int spread) {
  if (std::exchange(face->stampEdition, page->Edition()) != page->Edition()) face->stamps.clear();
  // The spread takes the low 20 bits, the size the next 12 and the index the high 32, so keys stay
  // distinct for spreads from 0 up to 2^20 and sizes below 4096.
  const uint64_t key = uint64_t{index} << 32 | static_cast<uint64_t>(pixels) << 20 | static_cast<uint64_t>(spread);
  if (const auto found = face->stamps.find(key); found != face->stamps.end()) return found->second;

  Coverage coverage = face->Rasterise(index, pixels, spread);
  // A glyph with no pixels, such as a space, is remembered as a stamp without a texture.
  if (coverage.bytes.empty()) return face->stamps[key] = {};
  // The stroke alone is a hollow band, so the filled glyph is laid into it.
  if (spread > 0) Merge(coverage, face->Rasterise(index, pixels, 0));
  const auto add = [&] { return page->Add(coverage.columns, coverage.rows, coverage.bytes.data()); };
  std::optional<Rect> uv = add();
  if (!uv) {
    // Shapes already handed to the painter may use places on the page, so they are flushed before
    // those places are given to other glyphs.
    painter.Flush();
    page->Clear();
    uv = add();
  }
  const Vec2 farCorner =
      coverage.corner + Vec2{static_cast<float>(coverage.columns), static_cast<float>(coverage.rows)};
  const auto size = static_cast<float>(pixels);
  // Dividing by the size gives a rectangle for size 1: an edge 4 pixels from the pen at size 50 is
  // kept as 0.08.
  return face->stamps[key] = {
             &page->Pixels(), uv.value(), {coverage.corner / size, farCorner / size}, EmptyCorners(coverage)};
}

}  // namespace engine
