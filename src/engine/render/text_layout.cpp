/*
 * Turns a string into letters with positions in a box, then draws them or finds carets among them.
 * Letters are shaped once, with advances in sizes, so shrinking a text only means breaking its
 * lines again at a smaller size. Placing comes last, because it writes pens in the box's units for
 * the final size. Drawing and caret queries read those pens and change nothing. Lines are index
 * ranges into the letters, which hold no markup.
 */
#include "engine/render/text_layout.h"

#include "engine/core/error.h"
#include "engine/render/font.h"
#include "engine/render/painter.h"

namespace engine {
namespace {

constexpr float kLineHeight = 1.2f;
constexpr float kShrinkStep = 0.95f;
// A box made to measure must not wrap over a rounding error.
constexpr float kSlack = 0.01f;
constexpr float kWidestOutline = 0.5f;

std::optional<Color> MarkupColor(std::string_view value) {
  static constexpr std::pair<std::string_view, Color> kNamed[] = {
      {"white", {1, 1, 1}}, {"black", {0, 0, 0}},  {"red", {1, 0, 0}},        {"green", {0, 0.5f, 0}},
      {"blue", {0, 0, 1}},  {"yellow", {1, 1, 0}}, {"orange", {1, 0.65f, 0}}, {"grey", {0.5f, 0.5f, 0.5f}}};
  for (const auto& [name, color] : kNamed) {
    if (name == value) return color;
  }
  return Color::Parse(value);
}

// Follows the tag that `text` starts with and returns its length, or 0 for plain text.
size_t ReadTag(std::u32string_view text, std::vector<Color>& colors) {
  constexpr std::u32string_view kOpen = U"<color=";
  constexpr std::u32string_view kClose = U"</color>";
  if (text.starts_with(kClose) && !colors.empty()) {
    colors.pop_back();
    return kClose.size();
  }
  const size_t end = text.starts_with(kOpen) ? text.find('>') : text.npos;
  if (end == text.npos) return 0;
  const auto color = MarkupColor(Replace(EncodeUtf8(text.substr(kOpen.size(), end - kOpen.size())), "\"", ""));
  if (!color) return 0;
  colors.push_back(*color);
  return end + 1;
}

// Sizes come from a short ladder, so that a growing popup needs few. Small text is oversampled, which keeps it sharp
// between pixels.
int RasterSize(float pixels) {
  static constexpr int kLadder[] = {12, 16, 20, 26, 32, 40, 50, 64, 80, 112, 160, 224, 320, 448};
  // Oversampling fades out as text grows: 32 pixels want 44.8 and get 50, while 56 want 67.2 and
  // get 80. Beyond the ladder the last size serves.
  const float wanted = pixels * Lerp(1.4f, 1, InverseLerp(32, 80, pixels));
  for (const int size : kLadder) {
    if (static_cast<float>(size) >= wanted) return size;
  }
  return std::end(kLadder)[-1];
}

}  // namespace

TextLayout::TextLayout(Font& font, std::string_view text, const TextStyle& style, Vec2 box)
    : font(&font), size(style.size) {
  Shape(text, style);
  while (true) {
    const bool wordsWhole = BreakLines(style, box.x);
    // One line of size 30 is 36 high, yet fits a box 30 high.
    const bool fits = wordsWhole && extent.x <= box.x + kSlack &&
                      extent.y - LineHeight() + size <= box.y + kSlack;  // the air above and below may stick out
    // The last step lands exactly on the minimum, and the text stays at that size even if it still
    // does not fit.
    if (fits || style.minSize <= 0 || !(size > style.minSize)) break;
    size = std::max(size * kShrinkStep, style.minSize);
  }
  Place(style, box);
}

float TextLayout::LineHeight() const { return size * kLineHeight; }

void TextLayout::Shape(std::string_view text, const TextStyle& style) {
  const std::u32string characters = DecodeUtf8(text);
  std::vector<Color> colors;
  for (std::u32string_view rest = characters; !rest.empty();) {
    const size_t tag = style.markup ? ReadTag(rest, colors) : 0;
    if (tag == 0) {
      const bool control = rest[0] < ' ';
      const Font::Glyph glyph = font->GlyphOf(control ? ' ' : rest[0]);
      // Kerning goes into the previous letter's advance, so widths and pens are plain sums. A tag
      // between two letters adds no letter and does not part them.
      if (!letters.empty()) letters.back().advance += font->Kerning(letters.back().glyph, glyph.index);
      letters.push_back({rest[0], glyph.index, glyph.advance + style.letterSpacing});
      if (!colors.empty()) letters.back().color = colors.back();
    }
    rest.remove_prefix(std::max<size_t>(tag, 1));
  }
}

bool TextLayout::BreakLines(const TextStyle& style, float boxWidth) {
  // Widths are in sizes, so the box is converted once instead of scaling each letter.
  const float room = style.wrap ? (boxWidth + kSlack) / size : std::numeric_limits<float>::infinity();
  bool wordsWhole = true;
  lines.clear();
  Line line;
  Line atSpace;  // the line, were it to end at its last space
  for (int i = 0; i < Count(letters); ++i) {
    const Letter& letter = letters[i];
    if (letter.character == ' ') atSpace = line;
    // Spaces never overflow, but hang past the edge. A line's first letter never does either, so
    // each line takes at least one and the loop ends even in a box too narrow for any.
    const bool overflows = letter.character > ' ' && i > line.begin && line.width + letter.advance > room;
    if (letter.character != '\n' && !overflows) {
      line.width += letter.advance;
      line.end = i + 1;
      continue;
    }
    if (overflows && atSpace.end > line.begin) {
      // Goes back to the space, which then belongs to neither line. With room for four equal
      // letters, "ab cd" overflows at index 4: the line becomes 0 to 2, and the next begins at 3.
      line = atSpace;
      i = line.end;
    } else if (overflows) {
      wordsWhole = false;
      // The letter that did not fit is read again as the first of the next line.
      --i;
    }
    lines.push_back(line);
    line = {i + 1, i + 1};
  }
  lines.push_back(line);
  // Spacing counts only between lines: three lines at 1.5 are 1 + 2 * 1.5 = 4 line heights.
  extent = {std::ranges::max(lines, {}, &Line::width).width * size,
            LineHeight() * (1 + static_cast<float>(LineCount() - 1) * style.lineSpacing)};
  return wordsWhole;
}

void TextLayout::Place(const TextStyle& style, Vec2 box) {
  // The first line is the top one. Two lines of 36 centred in a box 100 high start at 14 + 72 - 36
  // = 50, and the second lies at 14.
  float bottom = (box.y - extent.y) * style.align.y + extent.y - LineHeight();
  for (Line& line : lines) {
    line.origin = {(box.x - line.width * size) * style.align.x, bottom};
    Vec2 pen = line.origin + Vec2{0, (LineHeight() - font->CapHeight() * size) / 2};
    for (int i = line.begin; i < line.end; ++i) {
      letters[i].pen = pen;
      pen.x += letters[i].advance * size;
    }
    bottom -= LineHeight() * style.lineSpacing;
  }
}

float TextLayout::CaretX(const Line& line, int index) const {
  return index < line.end ? letters[index].pen.x : line.origin.x + line.width * size;
}

Vec2 TextLayout::CaretPosition(int index) const {
  index = std::max(index, 0);
  // Searched from the last line, so an index where a word was broken gives the start of the lower
  // line, while that of a swallowed space or line break gives the end of the upper one. An index
  // past the text gives its end.
  for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
    if (index >= line->begin) return {CaretX(*line, index), line->origin.y};
  }
  return {};
}

int TextLayout::CaretAt(Vec2 point) const {
  if (lines.empty()) return 0;
  // The search leaves out the last line, which is therefore the answer for a point below them all.
  const Line& line =
      *std::find_if(lines.begin(), lines.end() - 1, [&](const Line& l) { return point.y >= l.origin.y; });
  int index = line.begin;
  while (index < line.end && point.x > (CaretX(line, index) + CaretX(line, index + 1)) / 2) ++index;
  return index;
}

void TextLayout::Draw(Painter& painter, const Affine& transform, const TextPaint& paint) const {
  const float pixels = size * std::max(transform.xAxis.Length(), transform.yAxis.Length());
  if (letters.empty() || !(pixels >= 1)) return;
  const int raster = RasterSize(pixels);
  // 64 units to a raster pixel, rounded to eighths of one: an outline of 0.1 at raster size 50 is
  // 5 pixels, or 320.
  const int spread = RoundToInt(Clamp(paint.outline, 0, kWidestOutline) * static_cast<float>(raster) * 8) * 8;
  const auto pass = [&](int passSpread, Vec2 offset, Color color, bool tinted) {
    if (color.a <= 0) return;
    for (const Line& line : lines) {
      const Rect around = Rect{line.origin, line.origin + Vec2{line.width * size, LineHeight()}}.Grown({size, size});
      if (!transform.Bounds(around).Overlaps(painter.Clip())) continue;
      for (const Letter& letter : std::span(letters).subspan(line.begin, line.end - line.begin)) {
        if (letter.character <= ' ') continue;
        const Font::Stamp stamp = font->StampOf(painter, letter.glyph, raster, passSpread);
        const Vec2 pen = letter.pen + offset * size;
        const Rect rect{pen + stamp.rect.min * size, pen + stamp.rect.max * size};
        // Markup replaces the colour but keeps the paint's alpha as a factor, so a fading text
        // fades its coloured words too.
        const Color shade = tinted && letter.color ? letter.color->WithAlpha(letter.color->a * color.a) : color;
        if (stamp.corners == std::array<Vec2, 4>{}) {
          painter.Quad(stamp.texture, stamp.uv, transform, rect, shade);
        } else {
          painter.CutQuad(stamp.texture, stamp.uv, transform, rect, shade, stamp.corners);
        }
      }
    }
  };
  // Each pass covers all lines before the next, so no letter's outline is painted over its
  // neighbour's face.
  if (paint.shadow != Vec2{}) pass(spread, paint.shadow, paint.shadowColor, false);
  if (spread > 0) pass(spread, {}, paint.outlineColor, false);
  pass(0, {}, paint.color, true);
}

}  // namespace engine
