#pragma once

#include "engine/scene/component.h"

// Counts the open popups, behind which the pager stands still. Every ui/dim carries one.
class PopupWindow : public engine::Component {
 public:
  static bool AnyActive() { return activeWindows > 0; }
  static bool AllHidden() { return activeWindows == 0; }

 private:
  void OnEnable() override { ++activeWindows; }
  void OnDisable() override { activeWindows = std::max(activeWindows - 1, 0); }

  static inline int activeWindows = 0;
};
