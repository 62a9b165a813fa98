/*
 * Colours a text and puts an outline and a shadow of one shared colour on texts and pictures. Both
 * components do this once, in OnCreate, through AddEdges, so a field changed later has no effect.
 */
#include "shell/widgets/outline_styles.h"

#include "engine/content/schema.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "shell/foundation/helper.h"

ENGINE_COMPONENT(text_helper);
ENGINE_COMPONENT(image_helper);

namespace {

constexpr std::string_view kFace = "#F2F3EE", kEdge = "#242522";

// `unit` is one canvas unit in the graphic's own measure of distance.
void AddEdges(engine::Graphic& graphic, engine::Color color, bool is_half_effect, float unit) {
  // The half effect is 0.6 of the full one, not 0.5. With a unit of 1 it gives an outline of 0.6
  // and a shadow offset of (0.6, -2.4).
  const float reach = (is_half_effect ? 0.6f : 1) * unit;
  graphic.SetOutline(reach);
  graphic.SetOutlineColor(color);
  graphic.SetShadow(engine::Vec2{1, -4} * reach);
  graphic.SetShadowColor(color);
}

}  // namespace

void text_helper::Describe(engine::Schema<text_helper>& schema) {
  schema.Optional("is_custom", &text_helper::is_custom)
      .Optional("color_text_custom", &text_helper::color_text_custom)
      .Optional("is_custome_outline_shadow", &text_helper::is_custome_outline_shadow)
      .Optional("color_custom_outline_shadow", &text_helper::color_custom_outline_shadow)
      .Optional("is_half_effect", &text_helper::is_half_effect);
}

void text_helper::OnCreate() {
  engine::Text& text = *Get<engine::Text>();
  // The two custom flags are independent: a text may have its own face and keep the standard edge,
  // or the reverse.
  text.SetColor(is_custom ? color_text_custom : helper::color_from_hex(kFace));
  const engine::Color edge = is_custome_outline_shadow ? color_custom_outline_shadow : helper::color_from_hex(kEdge);
  // A text measures its edges relative to its font size, so at size 40 one canvas unit is 1/40.
  // The size is read only here.
  AddEdges(text, edge, is_half_effect, 1 / text.FontSize());
}

void image_helper::Describe(engine::Schema<image_helper>& schema) {
  schema.Optional("is_half_effect", &image_helper::is_half_effect);
}

void image_helper::OnCreate() { AddEdges(*Get<engine::Image>(), helper::color_from_hex(kEdge), is_half_effect, 1); }
