#pragma once

#include "engine/scene/component.h"

// The overlay canvas that most popups are created under.
class share_GUI : public engine::Component {
 public:
  static inline engine::Ref<share_GUI> Instance;

  static void Describe(engine::Schema<share_GUI>& schema);
  // The object of `Instance`.
  static engine::Ref<engine::Object> Root() { return &Instance->Owner(); }

  // A full-screen cover that swallows taps.
  void show_anti_click(bool is_border, std::string_view analytics_refer);
  void hide_anti_click(float time_delay);

 private:
  void OnCreate() override;

  engine::Ref<engine::Object> anti_click;
};
