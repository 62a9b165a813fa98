/*
 * Fits objects to the shape of the screen by scaling them or by moving their anchors. Both
 * components measure the screen once, on their first frame, and don't follow a later change of its
 * size.
 */
#include "shell/widgets/screen_fitting.h"

#include "engine/content/schema.h"
#include "engine/input/screen.h"
#include "engine/ui/canvas.h"

using engine::Screen;

ENGINE_COMPONENT(ResizeOnNarrowScreen);
ENGINE_COMPONENT(WidescreenScaler);

void ResizeOnNarrowScreen::Describe(engine::Schema<ResizeOnNarrowScreen>& schema) {
  schema.Optional("activationRatio", &ResizeOnNarrowScreen::activationRatio)
      .Optional("activatedScale", &ResizeOnNarrowScreen::activatedScale);
}

void ResizeOnNarrowScreen::OnFirstFrame() {
  // At 1024 by 768 the ratio is 0.75, which reaches the default 0.7. At 1920 by 1080 it is 0.5625
  // and the scale is left alone.
  if (Screen::Height() / Screen::Width() >= activationRatio) Owner().SetScale(activatedScale);
}

void WidescreenScaler::Describe(engine::Schema<WidescreenScaler>& schema) {
  schema.Optional("widescreenThreshold", &WidescreenScaler::widescreenThreshold);
}

void WidescreenScaler::OnFirstFrame() {
  if (Screen::Aspect() <= widescreenThreshold) return;
  // An aspect of 2 against 16:9 gives an excess of 1.125 and an inset of 0.0625, so the object
  // spans 0.0625 to 0.9375 of its parent's width. Its own horizontal anchors are replaced, the
  // vertical ones kept.
  const float excess = Screen::Aspect() / widescreenThreshold, inset = (excess - 1) * 0.5f;
  const engine::Rect anchors = Owner().Anchors();
  Owner().SetAnchors({{inset, anchors.min.y}, {1 - inset, anchors.max.y}});

  // The rule takes the canvas to be scaled by its width, which the wider reference then makes up for.
  engine::Canvas& canvas = *Owner().GetInParents<engine::Canvas>();
  canvas.SetFitsWidth(true);
  canvas.SetReferenceResolution(canvas.ReferenceResolution() * excess);
  engine::Widget::SettleAll();
}
