#pragma once

#include "engine/scene/component.h"

using wenz_event = std::function<void()>;

// Base of the popups, which are made once in a scene and then shown and hidden.
class popup_core : public engine::Component {
 public:
  static void Describe(engine::Schema<popup_core>& schema);

  // Pops the panel in, in front of the other popups.
  void Show(bool is_sound);
  // These only hide it.
  void close() { Owner().SetActive(false); }
  void close_out_side() { close(); }

  engine::Ref<engine::Object> panel;
};

// Makes its button destroy the button's parent.
class close_btn : public engine::Component {
  void OnFirstFrame() override;
};

// The back key hides a popup, and destroys anything else.
class back_android : public engine::Component {
  void OnFrame() override;
};
