#pragma once

#include "engine/scene/component.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

// A picture with a normal and a selected look.
class ButtonToggle : public engine::Component {
 public:
  static void Describe(engine::Schema<ButtonToggle>& schema);

  void SetNormal();
  void SetSelected();

 private:
  engine::Ref<engine::Image> image;
  engine::Ref<engine::Sprite> normalState, selectedState;
};

// Shows one of two objects.
class btn_switch : public engine::Component {
 public:
  static void Describe(engine::Schema<btn_switch>& schema);

  void on() { Set(true); }
  void off() { Set(false); }
  void Set(bool isOn);

 private:
  engine::Ref<engine::Object> btn_on, btn_off;
};

// Makes its button shrink and click as a finger lands on it.
class button_helper : public engine::Component {
 public:
  static void Describe(engine::Schema<button_helper>& schema);

 private:
  void OnFirstFrame() override;
  void OnPointerDown();
  void OnPointerUp() { Owner().SetScale(originalScale.value_or(1)); }

  bool is_sound_click = true;
  float zoom_rate = 0.94f;
  bool disableTransition = true;
  std::optional<float> originalScale;
};
