#pragma once

#include <filesystem>
#include <memory>

#include "engine/content/assets.h"
#include "engine/core/maths.h"

namespace engine {

class GlyphPage;
class Painter;
class Texture;

// A typeface: "fonts/display" or "fonts/body". Measures are for size 1 and need no graphics card.
class Font : public Asset {
 public:
  struct Glyph {
    unsigned index = 0;
    float advance = 0;
  };
  struct Stamp {
    Texture* texture = nullptr;
    Rect uv;
    Rect rect;  // around the pen, for size 1
    // The clear corners that may be cut off, as for `Painter::CutQuad`.
    std::array<Vec2, 4> corners{};
  };

  Font(const std::filesystem::path& file, std::shared_ptr<GlyphPage> page);
  ~Font() override;

  // Offers every baked font to `Assets`.
  static void OfferAll(const std::shared_ptr<GlyphPage>& page);
  // Changes whenever the glyph page that they share is cleared, and with it every stamp.
  static int PageEdition();

  float CapHeight() const;
  Glyph GlyphOf(char32_t character);
  float Kerning(unsigned leftIndex, unsigned rightIndex);
  // A glyph rasterised at size `pixels`, its edge grown by `spread` 64ths of a pixel.
  Stamp StampOf(Painter& painter, unsigned index, int pixels, int spread);

 private:
  struct Face;
  std::unique_ptr<Face> face;
  std::shared_ptr<GlyphPage> page;
};

}  // namespace engine
