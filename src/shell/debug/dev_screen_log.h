#pragma once

#include "engine/scene/component.h"

// A line of text over the race for a developer's notes. Players never see it.
class dev_screen_log : public engine::Component {
 public:
  static inline engine::Ref<dev_screen_log> Instance;

  static void load();

 private:
  void OnCreate() override;
};
