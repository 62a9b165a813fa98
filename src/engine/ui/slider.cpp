/*
 * Keeps a number within bounds and mirrors it in the fill and handle; presses and drags both
 * arrive as a point that becomes a value through SetValue.
 */
#include "engine/ui/slider.h"

#include "engine/content/schema.h"
#include "engine/ui/image.h"

namespace engine {

ENGINE_COMPONENT(Slider);

void Slider::Describe(Schema<Slider>& schema) {
  schema.Optional("value", &Slider::value)
      .Optional("min", &Slider::min)
      .Optional("max", &Slider::max)
      .Optional("whole", &Slider::whole)
      .Optional("fill", &Slider::fill)
      .Optional("handle", &Slider::handle)
      .Optional("onChange", &Slider::onChange)
      .Inherit<Control>();
}

void Slider::SetValue(float wanted) {
  // Rounding comes before clamping, so the bounds have the last word.
  const float before = std::exchange(value, Clamp(whole ? Round(wanted) : wanted, min, max));
  Show();
  if (value != before) onChange.Raise(value);
}

void Slider::Drag(Vec2 point) {
  const Rect track = (handle ? *handle->Parent() : Owner()).WorldRect();
  // On a track from 100 to 300, a point at 150 is a quarter along: 2.5 between 0 and 10.
  SetValue(Lerp(min, max, InverseLerp(track.min.x, track.max.x, point.x)));
}

void Slider::Show() {
  const float share = InverseLerp(min, max, value);
  if (fill) fill->SetFillAmount(share);
  if (handle) handle->SetAnchors({{share, 0.5f}, {share, 0.5f}});
}

}  // namespace engine
