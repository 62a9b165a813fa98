#pragma once

#include "engine/core/color.h"
#include "shell/effects/beat_effect.h"

// Fades an element and everything below it in steps. A graphic's outline and shadow fade along with its colour.
class effect_fade_v1 : public BeatEffect {
 public:
  using Go = engine::Ref<engine::Object>;

  static inline float time_duration = 0.25f;

  // Adds a fade to the object and, unless it is inactive, to all below it, noting their colours.
  static engine::Ref<effect_fade_v1> init(const Go& go);
  static void transparent(const Go& go);
  static void clear(const Go& go, bool is_reset_full_alpha);

  // From the noted colours; ends by deactivating each object.
  void hide_fade_out();
  void hide_fade_out_and_destroy();
  // From the alpha that the elements have.
  void show_fade_in();
  void show_fade_in_from_new();
  void renew();

  float time_duration_use() const { return time_duration_custom == -1 ? time_duration : time_duration_custom; }
  float amount_time_beat() const { return time_duration_use() / time_beat; }

  float time_duration_custom = -1;
  bool is_need_work = true;
  bool is_destroy_after_fade_out = false;

 private:
  void OnFrame() override;

  void init_fade();
  void SetColor(engine::Color color);
  // True once the fade has had all its beats.
  bool Step(float direction);
  void ForChildren(void (effect_fade_v1::*operation)());
  engine::Routine FadeInFromNew();

  engine::Color color_start;
  bool is_fade_out = false;
  bool is_fade_in = false;
  bool is_empty_obj = false;
  float count_beat = 0;
};
