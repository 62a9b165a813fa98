#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/ref.h"

namespace engine {

class Font;
class Painter;

struct TextStyle {
  float size = 30;
  float minSize = 0;       // above 0: shrinks, down to this, until the text fits its box
  Vec2 align{0.5f, 0.5f};  // within the box: (0, 1) is top left
  bool wrap = false;       // at the box's width: between words, or inside one that is too long
  bool markup = false;     // reads <color=#RRGGBB>...</color> and <color=red>
  float lineSpacing = 1;
  float letterSpacing = 0;  // in sizes

  bool operator==(const TextStyle&) const = default;
};

// Distances are in sizes, so that they follow a text that shrinks. Alphas are independent of each other.
struct TextPaint {
  Color color;
  float outline = 0;  // how far it reaches outwards
  Color outlineColor;
  Vec2 shadow;  // offset of a copy of the outlined text, y up; zero for none
  Color shadowColor;
};

// A text set in a box whose bottom left corner is the origin. Keep it until text, style or box change.
// Lines are 1.2 sizes high, with their capitals in the middle.
class TextLayout {
 public:
  TextLayout() = default;
  TextLayout(Font& font, std::string_view text, const TextStyle& style, Vec2 box);

  // Width of the longest line and height of all lines.
  Vec2 Size() const { return extent; }
  // The size after shrinking.
  float FontSize() const { return size; }
  float LineHeight() const;
  int LineCount() const { return static_cast<int>(lines.size()); }

  // Bottom of the caret before character `index`, counted in code points without markup; the length gives the end.
  Vec2 CaretPosition(int index) const;
  // The caret index nearest to `point`.
  int CaretAt(Vec2 point) const;

  // Glyphs are rasterised for the scale of `transform`, so they are crisp at any.
  void Draw(Painter& painter, const Affine& transform, const TextPaint& paint) const;

 private:
  struct Letter {
    char32_t character = 0;
    unsigned glyph = 0;
    float advance = 0;  // in sizes, with the kerning to the next letter
    std::optional<Color> color;
    Vec2 pen;
  };
  struct Line {
    int begin = 0;
    int end = 0;      // before its line break
    float width = 0;  // in sizes
    Vec2 origin;      // bottom left
  };

  void Shape(std::string_view text, const TextStyle& style);
  // False when it had to break inside a word.
  bool BreakLines(const TextStyle& style, float boxWidth);
  void Place(const TextStyle& style, Vec2 box);
  float CaretX(const Line& line, int index) const;

  Ref<Font> font;
  std::vector<Letter> letters;
  std::vector<Line> lines;
  float size = 0;
  Vec2 extent;
};

}  // namespace engine
