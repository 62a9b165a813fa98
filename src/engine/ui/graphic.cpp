/*
 * Reads a graphic's colours and effects and works out the colour of its face.
 */
#include "engine/ui/graphic.h"

#include "engine/content/schema.h"

namespace engine {

void Graphic::Describe(Schema<Graphic>& schema) {
  schema.Optional("color", &Graphic::color)
      .Optional("outline", &Graphic::outline)
      .Optional("outlineColor", &Graphic::outlineColor)
      .Optional("shadow", &Graphic::shadow)
      .Optional("shadowColor", &Graphic::shadowColor);
}

Color Graphic::FaceColor(const Appearance& appearance) const {
  constexpr Color kGreyed{0.79f, 0.84f, 0.89f};
  // Color{} is the neutral factor, so without greying only the tint applies.
  return color * appearance.tint * (appearance.greyed ? kGreyed : Color{});
}

}  // namespace engine
