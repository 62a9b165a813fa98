/*
 * Lays a string out as glyphs when something first needs its size or picture, and keeps that
 * layout until the text changes.
 */
#include "engine/render/world_text.h"

#include "engine/content/schema.h"

namespace engine {

ENGINE_COMPONENT(WorldText);

void WorldText::Describe(Schema<WorldText>& schema) {
  schema.Optional("text", &WorldText::text)
      .Optional("font", &WorldText::font)
      .Optional("size", &WorldText::size)
      .Optional("align", &WorldText::align)
      .Optional("outline", &WorldText::outline)
      .Optional("shadow", &WorldText::shadow)
      .Optional("outlineColor", &WorldText::outlineColor)
      .Inherit<Drawable>();
}

void WorldText::SetText(std::string value) {
  if (value != text) layout.reset();
  text = std::move(value);
}

const TextLayout& WorldText::Layout() const {
  if (!layout)
    layout.emplace(*(font ? font : Assets::Load<Font>("fonts/display")), text, TextStyle{size, 0, align}, Vec2{});
  return *layout;
}

// Needs the layout's size, so even a text out of view builds its layout once.
bool WorldText::IsInView(const View& view) const {
  return Shows(view, Rect{}.Grown(Layout().Size() + Vec2{size, size}));
}

void WorldText::Draw(Painter& painter, const View& view) {
  // Outline and shadow fade with the text: alpha 0.5 on both colors draws them at 0.25.
  const Color ink = outlineColor.WithAlpha(outlineColor.a * color.a);
  Layout().Draw(painter, ToPixels(view), {color, outline, ink, shadow, ink});
}

}  // namespace engine
