#pragma once

#include "engine/render/text_layout.h"
#include "engine/ui/alignment.h"
#include "engine/ui/graphic.h"

namespace engine {

// A text in the object's rectangle, shrunk until it fits. Along an axis that content gives no size, the rectangle
// follows the text instead.
class Text : public Graphic {
 public:
  static void Describe(Schema<Text>& schema);

  const std::string& GetText() const { return text; }
  void SetText(std::string value);
  // As the player reads it: without markup.
  std::string PlainText() const;
  // Takes the fields of an entry under `text` in the theme.
  void SetStyle(const std::string& name);
  // The size before any shrinking.
  float FontSize() const { return style.size; }
  void SetFontSize(float size);
  void SetAlignment(Alignment alignment);

  // The room that the text takes as it is set now.
  Vec2 TextSize() const { return Typeset().Size(); }
  // The caret before a character, a line high and of no width, in the object's own units.
  Rect Caret(int index) const;
  int CaretAt(Vec2 screenPoint) const { return Typeset().CaretAt(ToLocal(screenPoint) - Origin()); }

  void Paint(Painter& painter, const Appearance& appearance) const override;
  bool Settle() override;

 private:
  void OnLoaded() override;
  void OnEnable() override;
  void OnDisable() override;

  void SetWrap(bool wrap) { Change(style.wrap, wrap); }
  void SetMarkup(bool markup) { Change(style.markup, markup); }
  void SetLineSpacing(float spacing) { Change(style.lineSpacing, spacing); }
  void Invalidate();
  Vec2 Box() const;
  Vec2 Origin() const;
  const TextLayout& Typeset() const;

  std::string text;
  Ref<Font> font;
  TextStyle style;
  float shrink = 0.4f;  // the smallest share of its size
  bool fitsWidth = false;
  bool fitsHeight = false;

  mutable TextLayout layout;
  mutable std::optional<Vec2> layoutBox;
  bool fitted = false;
  float fittedWidth = 0;
};

}  // namespace engine
