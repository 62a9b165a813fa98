#pragma once

#include <optional>
#include <vector>

#include "engine/core/maths.h"
#include "engine/render/texture.h"

namespace engine {

// The texture that all fonts share, filled in shelves of glyphs of like height.
class GlyphPage {
 public:
  GlyphPage() : texture(kWidth, kHeight, Texture::Format::Coverage) {}

  // Where the coverage went, from 0 to 1; none when the page is full. A dry page only takes the room.
  std::optional<Rect> Add(int columns, int rows, const uint8_t* coverage);
  void Clear();
  // Dry while the frames are drawn with no graphics card. A painter that is dry on its own, as the check's is, still
  // writes its letters here: the screen's painter takes the same stamps.
  void SetDry(bool value) { dry = value; }
  // Changes whenever the page is cleared.
  int Edition() const { return edition; }
  Texture& Pixels() { return texture; }

 private:
  static constexpr int kWidth = 2048;
  static constexpr int kHeight = 1024;

  struct Shelf {
    int y = 0;
    int height = 0;
    int used = 0;
  };

  Texture texture;
  std::vector<Shelf> shelves;
  int edition = 0;
  bool dry = false;
};

}  // namespace engine
