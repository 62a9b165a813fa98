/*
 * Announces an unlocked map with its thumbnail and a share button. Both entry points get a popup
 * from Popup and pass Fill a place in the map list, or none. Fill copies the thumbnail out of the
 * list's own button, sets the text and the share handler, shows the panel and plays the jingle on
 * request.
 */
#include "shell/popups/social_share_gui.h"

#include "engine/content/schema.h"
#include "engine/content/template.h"
#include "engine/storage/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "shell/audio/sound_manager.h"
#include "shell/foundation/resources_controller_v1.h"
#include "shell/map_list/map_button.h"
#include "shell/map_list/map_data.h"
#include "shell/popups/share_gui.h"
#include "shell/services/share_screenshot.h"

ENGINE_COMPONENT(social_share_GUI);

void social_share_GUI::Describe(engine::Schema<social_share_GUI>& schema) {
  schema.Inherit<popup_core>()
      .Field("message_txt", &social_share_GUI::message_txt)
      .Field("share_btn", &social_share_GUI::share_btn)
      .Field("content_container", &social_share_GUI::content_container)
      .Field("shareScreenShot", &social_share_GUI::shareScreenShot)
      .Action("close", &social_share_GUI::close);
}

social_share_GUI& social_share_GUI::Popup() {
  return *resources_controller_v1::load_prefab_CLONE("popup/social_share_GUI", share_GUI::Root(), false)
              ->Get<social_share_GUI>();
}

void social_share_GUI::load(bool is_map, bool is_sound) {
  // Place 1 is used when no selection is stored. Without is_map the popup opens with no thumbnail.
  Popup().Fill(is_map ? std::optional(engine::Prefs::GetInt("SelectedLevel", 1)) : std::nullopt, is_sound);
}

void social_share_GUI::ShowMap(int index, bool is_sound) { Popup().Fill(index, is_sound); }

void social_share_GUI::Fill(std::optional<int> map, bool is_sound) {
  content_container->DestroyChildren();
  if (map && map_data::Instance) {
    const std::vector<map_data_item>& maps = map_data::Instance->list_data;
    // A place outside the list, a missing button or a missing frame just leaves the container
    // empty; the popup still opens.
    if (engine::HasIndex(maps, *map) && maps[*map].button && maps[*map].button->ThumbnailFrame()) {
      // Working on a clone leaves the frame in the map list where and as large as it was.
      const engine::Ref<engine::Object> copy = engine::Clone(*maps[*map].button->ThumbnailFrame(), content_container);
      copy->SetActive(true);
      // Centred, wherever the list had it.
      copy->SetAnchors({{0.5f, 0.5f}, {0.5f, 0.5f}});
      copy->SetPivot({0.5f, 0.5f});
      copy->SetLocalPosition({0, -25});
      copy->SetScale(0.5f);
    }
  }
  message_txt->SetText("Congratulations!\nUnlocked successfully:");
  share_btn->SetOnClick(this, [screenshot = shareScreenShot] {
    if (screenshot) screenshot->Share("", [] {});
  });
  // The flag here is fixed; is_sound governs only the jingle below.
  Show(true);
  if (is_sound && SoundManager::Instance) SoundManager::play_scale(SoundManager::Instance->shareJingle, 1);
}
