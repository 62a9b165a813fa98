#pragma once

#include "engine/scene/component.h"

// Commits the preferences whenever the app goes to the background.
class SavePlayerPrefs : public engine::Component {
 public:
  static inline engine::Ref<SavePlayerPrefs> instance;

 private:
  void OnCreate() override;
  void OnFocus(bool focused) override;
};
