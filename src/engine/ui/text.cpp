/*
 * Typesets a string into its object's rectangle, or sizes the rectangle to the string, and paints
 * it. Typeset builds the layout on demand and keeps it until the box changes or Invalidate drops
 * it; measuring, carets and painting all go through it. Whether an axis follows the text is
 * decided once on loading, and Settle then resizes the object.
 */
#include "engine/ui/text.h"

#include "engine/content/design.h"
#include "engine/content/schema.h"
#include "engine/render/font.h"
#include "engine/render/painter.h"

namespace engine {
namespace {

constexpr float kBoundless = 16384;

}  // namespace

ENGINE_COMPONENT(Text);

void Text::Describe(Schema<Text>& schema) {
  schema.Optional("text", &Text::text)
      .Optional("style", &Text::SetStyle)
      .Inherit<Graphic>()
      .Optional("font", &Text::font)
      .Optional("size", &Text::SetFontSize)
      .Optional("shrink", &Text::shrink)
      .Optional("align", &Text::SetAlignment)
      .Optional("wrap", &Text::SetWrap)
      .Optional("markup", &Text::SetMarkup)
      .Optional("lineSpacing", &Text::SetLineSpacing)
      .Action("SetText", &Text::SetText);
}

void Text::OnLoaded() {
  Object& object = Owner();
  // An axis follows the text only if it has no size of its own and its anchors do not stretch it.
  // Wrapping needs a given width, so it rules out following in x.
  fitsWidth = object.SizeDelta().x == 0 && object.Anchors().Size().x == 0 && !style.wrap;
  fitsHeight = object.SizeDelta().y == 0 && object.Anchors().Size().y == 0;
  // A left-aligned text without a width starts at its position, and so on.
  Vec2 pivot = object.Pivot();
  if (fitsWidth && pivot.x == 0.5f) pivot.x = style.align.x;
  if (fitsHeight && pivot.y == 0.5f) pivot.y = style.align.y;
  object.SetPivot(pivot);
}

void Text::OnEnable() {
  if (fitsWidth || fitsHeight) SettleEveryFrame(true);
}

void Text::OnDisable() {
  if (fitsWidth || fitsHeight) SettleEveryFrame(false);
}

void Text::SetText(std::string value) {
  if (value == text) return;
  text = std::move(value);
  Invalidate();
}

std::string Text::PlainText() const {
  if (!style.markup) return text;
  std::string plain = Replace(text, "</color>", "");
  for (size_t tag; (tag = plain.find("<color=")) != std::string::npos;) {
    // Without a closing `>` the rest of the string goes: "a<color=red" becomes "a". Each pass
    // removes a tag's start, so the loop ends.
    plain.erase(tag, std::min(plain.find('>', tag), plain.size()) - tag + 1);
  }
  return plain;
}

void Text::SetStyle(const std::string& name) {
  const Node* fields = Design::Get("theme")["text"].Find(name);
  if (!fields) throw Error("the theme has no text style \"{}\"", name);
  // Fields such as the font are written straight to their members, hence the Invalidate
  // afterwards.
  TypeOf<Text>().ReadFields(this, *fields, {});
  Invalidate();
}

void Text::SetFontSize(float size) {
  if (std::exchange(style.size, size) != size) Invalidate();
}

void Text::SetAlignment(Alignment alignment) {
  style.align = Fractions(alignment);
  Invalidate();
}

// Anything that alters the look or size of the text must come through here: it has the owner
// painted afresh, the layout rebuilt and the fitted size measured again.
void Text::Invalidate() {
  MarkOwnerChanged();
  layoutBox.reset();
  fitted = false;
}

Vec2 Text::Box() const {
  const Vec2 size = Owner().Size();
  return {fitsWidth || size.x <= 0 ? kBoundless : size.x, fitsHeight || size.y <= 0 ? kBoundless : size.y};
}

// A boundless box overhangs the rectangle by alignment: at width 100 and 0.5 it starts (100 -
// 16384) * 0.5 = -8142 from the left edge, so both share a centre.
Vec2 Text::Origin() const { return Owner().LocalRect().min + (Owner().Size() - Box()) * style.align; }

const TextLayout& Text::Typeset() const {
  // Only the box is compared, so other changes show up here only after Invalidate. A size of 40
  // with a shrink of 0.4 may go down to 16.
  if (layoutBox != Box()) {
    layoutBox = Box();
    TextStyle shrinking = style;
    shrinking.minSize = style.size * shrink;
    layout = TextLayout(*(font ? font : Assets::Load<Font>("fonts/body")), text, shrinking, *layoutBox);
  }
  return layout;
}

Rect Text::Caret(int index) const {
  const Vec2 foot = Origin() + Typeset().CaretPosition(index);
  return {foot, foot + Vec2{0, Typeset().LineHeight()}};
}

bool Text::Settle() {
  if (!fitsWidth && !fitsHeight) return false;
  // Where only the height follows, a new width can break lines differently and calls for another
  // measurement.
  if (fitted && (fitsWidth || fittedWidth == Owner().Size().x)) return false;
  const Vec2 wanted = TextSize(), size = Owner().SizeDelta();
  Owner().SetSizeDelta({fitsWidth ? wanted.x : size.x, fitsHeight ? wanted.y : size.y});
  fitted = true;
  fittedWidth = Owner().Size().x;
  return true;
}

void Text::Paint(Painter& painter, const Appearance& appearance) const {
  const Color face = FaceColor(appearance);
  // A face without opacity hides the outline and shadow too.
  if (text.empty() || face.a <= 0) return;
  Typeset().Draw(painter, Placement(appearance) * Affine{.origin = Origin()},
                 {face, Outline(), Under(face, OutlineColor()), Shadow(), Under(face, ShadowColor())});
}

}  // namespace engine
