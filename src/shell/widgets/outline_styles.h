#pragma once

#include "engine/core/color.h"
#include "engine/scene/component.h"

// Gives a text the standard light face with a dark outline and shadow.
class text_helper : public engine::Component {
 public:
  static void Describe(engine::Schema<text_helper>& schema);

 private:
  void OnCreate() override;

  bool is_custom = false;
  engine::Color color_text_custom;
  bool is_custome_outline_shadow = false;
  engine::Color color_custom_outline_shadow{0, 0, 0};
  bool is_half_effect = false;
};

// Gives a picture the same outline and shadow.
class image_helper : public engine::Component {
 public:
  static void Describe(engine::Schema<image_helper>& schema);

 private:
  void OnCreate() override;

  bool is_half_effect = false;
};
