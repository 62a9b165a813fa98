/*
 * Keeps a single overlay canvas and raises or lowers its tap-blocking cover.
 */
#include "shell/popups/share_gui.h"

#include "engine/content/schema.h"
#include "engine/ui/button.h"
#include "shell/foundation/timer.h"

ENGINE_COMPONENT(share_GUI);

void share_GUI::Describe(engine::Schema<share_GUI>& schema) { schema.Field("anti_click", &share_GUI::anti_click); }

void share_GUI::OnCreate() {
  // The first canvas stays: a later one destroys itself and leaves Instance untouched.
  if (Instance) return Owner().Destroy();
  Instance = this;
}

void share_GUI::show_anti_click(bool is_border, std::string_view) {
  anti_click->SetActive(true);
  // Handlers left on the cover from earlier are dropped, so a tap runs none of them.
  anti_click->Get<engine::Button>()->onClick.Clear();
  anti_click->BringToFront();
  for (const auto& border : anti_click->Children()) border->SetActive(is_border);
}

void share_GUI::hide_anti_click(float time_delay) {
  Timer::Invoke(
      *this, [this] { anti_click->SetActive(false); }, time_delay);
}
