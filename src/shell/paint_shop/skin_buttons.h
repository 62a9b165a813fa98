/*
 * Declares the entries of the paint and wheel lists. SkinButton does the drawing and the frame
 * handling, and each subclass adds its own image binding, its click and, through Framed, the
 * static reference to its framed entry.
 */
#pragma once

#include "engine/scene/component.h"

namespace engine {
class Image;
class Sprite;
class Text;
}  // namespace engine

// An entry of one of the paint shop's lists.
class SkinButton : public engine::Component {
 public:
  static void Describe(engine::Schema<SkinButton>& schema);

  void SetState(bool owned, bool active, bool inCart);
  void SetSelectionState(bool selected, bool playSound);

 protected:
  void Initialize(engine::Ref<engine::Sprite> sprite, int index, bool owned, bool active, bool inCart, int coinCost);

  // Bound by the subclasses, as paintImage or wheelImage, and so absent from SkinButton's own
  // schema.
  engine::Ref<engine::Image> image;
  // The place in the list, which is also the body or wheel index that a tap hands to
  // CustomizationManager.
  int index = 0;

 private:
  // The entry of this one's kind that carries the frame.
  virtual engine::Ref<SkinButton>& Framed() = 0;

  engine::Ref<engine::Object> lockGO, checkMarkGO, cartGO, frameGO, priceGO;
  engine::Ref<engine::Text> priceText;
};

class PaintButton : public SkinButton {
 public:
  // Static, so all paint entries share one frame. WheelButton has its own, so framing a wheel
  // leaves the framed paint alone.
  static inline engine::Ref<SkinButton> Selected;

  static void Describe(engine::Schema<PaintButton>& schema);

  void Initialize(engine::Ref<engine::Sprite> sprite, float previewScale, int index, bool owned, bool active,
                  bool inCart, int coinCost);
  void OnClick();

 private:
  engine::Ref<SkinButton>& Framed() override { return Selected; }
};

class WheelButton : public SkinButton {
 public:
  static inline engine::Ref<SkinButton> Selected;

  static void Describe(engine::Schema<WheelButton>& schema);

  using SkinButton::Initialize;
  void OnClick();

 private:
  engine::Ref<SkinButton>& Framed() override { return Selected; }
};
