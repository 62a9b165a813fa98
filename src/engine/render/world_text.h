#pragma once

#include "engine/render/drawable.h"
#include "engine/render/font.h"
#include "engine/render/text_layout.h"

namespace engine {

// A text in the world, set around its object.
class WorldText : public Drawable {
 public:
  static void Describe(Schema<WorldText>& schema);

  const std::string& GetText() const { return text; }
  void SetText(std::string value);

 private:
  bool IsInView(const View& view) const override;
  void Draw(Painter& painter, const View& view) override;

  const TextLayout& Layout() const;

  std::string text;
  Ref<Font> font;  // "fonts/display" if none
  float size = 1;  // in world units
  Vec2 align{0.5f, 0.5f};
  float outline = 0;  // this and the shadow's offset are in sizes
  Vec2 shadow;
  Color outlineColor;
  mutable std::optional<TextLayout> layout;
};

}  // namespace engine
