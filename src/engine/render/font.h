#pragma once

#include <filesystem>
#include <memory>

#include "engine/content/assets.h"
#include "engine/core/maths.h"

namespace engine {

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
  };

  explicit Font(const std::filesystem::path& file);
  ~Font() override;

  // Offers every baked font to `Assets`.
  static void OfferAll();

  float CapHeight() const;
  Glyph GlyphOf(char32_t character);
  float Kerning(unsigned leftIndex, unsigned rightIndex);
  // A glyph rasterised at size `pixels`, its edge grown by `spread` 64ths of a pixel.
  const Stamp& StampOf(Painter& painter, unsigned index, int pixels, int spread);

 private:
  struct Face;
  std::unique_ptr<Face> face;
};

}  // namespace engine
