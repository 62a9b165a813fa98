/*
 * Loads a text prefab under the share_GUI root and activates it only in the editor; on creation
 * the text registers itself as Instance and starts out empty.
 */
#include "shell/debug/dev_screen_log.h"

#include "engine/content/schema.h"
#include "engine/ui/text.h"
#include "shell/foundation/helper.h"
#include "shell/foundation/resources_controller_v1.h"
#include "shell/popups/share_gui.h"

ENGINE_COMPONENT(dev_screen_log);

void dev_screen_log::load() {
  resources_controller_v1::load_prefab_CLONE("dev/track_test_txt", share_GUI::Root(), false)
      ->SetActive(helper::is_editor());
}

void dev_screen_log::OnCreate() {
  Instance = this;
  Get<engine::Text>()->SetText("");
}
