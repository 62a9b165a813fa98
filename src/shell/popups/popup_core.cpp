/*
 * Gives popups their common way of showing, and adds two small components that turn a button tap
 * and the back key into closing.
 */
#include "shell/popups/popup_core.h"

#include "engine/content/schema.h"
#include "engine/ui/button.h"
#include "shell/effects/simple_effects.h"

ENGINE_COMPONENT(popup_core);
ENGINE_COMPONENT(close_btn);
ENGINE_COMPONENT(back_android);

void popup_core::Describe(engine::Schema<popup_core>& schema) {
  schema.Optional("panel", &popup_core::panel)
      .Action("Show", &popup_core::Show)
      .Action("close", &popup_core::close)
      .Action("close_out_side", &popup_core::close_out_side);
}

void popup_core::Show(bool is_sound) {
  Owner().SetActive(true);
  // The panel is optional. Without one the popup appears with no entry effect, and is_sound has no
  // influence.
  if (panel) {
    panel->SetActive(true);
    panel->Add<effect_popup_show>()->is_sound_popup = is_sound;
  }
  Owner().BringToFront();
}

void close_btn::OnFirstFrame() {
  Get<engine::Button>()->SetOnClick(this, [this] { Owner().Parent()->Destroy(); });
}

void back_android::OnFrame() {
  if (!engine::Input::WentDown(engine::Key::Escape)) return;
  const auto popup = Get<popup_core>();
  popup ? popup->close() : Owner().Destroy();
}
