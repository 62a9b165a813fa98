#pragma once

#include "engine/ui/widget.h"

namespace engine {

class Image;

// A number between two bounds, shown by a filled image and a handle that travels its parent's width.
class Slider : public Control {
 public:
  static void Describe(Schema<Slider>& schema);

  float Value() const { return value; }
  // Clamped. Raises onChange when the value differs.
  void SetValue(float wanted);

  void Press(Vec2 point) override { Drag(point); }
  bool TakesDrag(Vec2) const override { return true; }
  void Drag(Vec2 point) override;

  Event<float> onChange;

 private:
  void OnLoaded() override { Show(); }
  void Show();

  float value = 0;
  float min = 0;
  float max = 1;
  bool whole = false;
  Ref<Image> fill;
  Ref<Object> handle;
};

}  // namespace engine
