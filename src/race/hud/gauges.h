#pragma once

#include "engine/scene/component.h"

namespace engine {
class Image;
class Slider;
class Sprite;
class Text;
}  // namespace engine

// A dial whose child "NeedleBase" turns.
class gauge : public engine::Component {
 public:
  // From 0 to 1.
  void set_needle(float fraction);

 private:
  void OnLoaded() override;

  engine::Ref<engine::Object> needle;
};

class HealthBar : public engine::Component {
 public:
  static void Describe(engine::Schema<HealthBar>& schema);

  void SetHealth(int health, int maxHealth);

 private:
  engine::Ref<engine::Image> healthBarFill;
  engine::Ref<engine::Text> healthText;
};

// Gives its image one of three pictures, by how full a slider from 0 to 100 is.
class progress_bar_color_helper : public engine::Component {
 public:
  static void Describe(engine::Schema<progress_bar_color_helper>& schema);

 private:
  void OnFrame() override;

  engine::Ref<engine::Slider> fuel_slider;
  engine::Ref<engine::Sprite> bg_green, bg_orange, bg_red;
};
