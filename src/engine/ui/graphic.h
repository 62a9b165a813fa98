#pragma once

#include "engine/ui/widget.h"

namespace engine {

// A widget with a colour, an outline and a shadow. The colour's alpha fades all three.
class Graphic : public Widget {
 public:
  static void Describe(Schema<Graphic>& schema);

  Color GetColor() const { return color; }
  void SetColor(Color value) { Change(color, value); }
  void SetAlpha(float alpha) { Change(color.a, alpha); }

  // Distances are canvas units for a picture, and font sizes for a text. Zero is none.
  float Outline() const { return outline; }
  void SetOutline(float reach) { Change(outline, reach); }
  Color OutlineColor() const { return outlineColor; }
  void SetOutlineColor(Color value) { Change(outlineColor, value); }
  Vec2 Shadow() const { return shadow; }
  void SetShadow(Vec2 offset) { Change(shadow, offset); }
  Color ShadowColor() const { return shadowColor; }
  void SetShadowColor(Color value) { Change(shadowColor, value); }

 protected:
  Affine Placement(const Appearance& appearance) const { return appearance.motion * Owner().WorldTransform(); }
  Color FaceColor(const Appearance& appearance) const;
  // An outline's or shadow's colour under a face of that colour.
  static Color Under(Color face, Color effect) { return effect.WithAlpha(effect.a * Clamp01(face.a)); }

 private:
  Color color;
  float outline = 0;
  Color outlineColor{0, 0, 0};
  Vec2 shadow;
  Color shadowColor{0, 0, 0};
};

}  // namespace engine
