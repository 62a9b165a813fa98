#pragma once

#include "shell/popups/popup_core.h"

class ShareScreenshot;
namespace engine {
class Button;
class Text;
}  // namespace engine

// "Unlocked": shows a newly bought map, with a button that shares a picture of the screen.
class social_share_GUI : public popup_core {
 public:
  static void Describe(engine::Schema<social_share_GUI>& schema);

  // Shows the selected map.
  static void load(bool is_map, bool is_sound);
  // Shows the map at that place of the list.
  static void ShowMap(int index, bool is_sound);

 private:
  static social_share_GUI& Popup();
  void Fill(std::optional<int> map, bool is_sound);

  engine::Ref<engine::Text> message_txt;
  engine::Ref<engine::Button> share_btn;
  engine::Ref<engine::Object> content_container;
  engine::Ref<ShareScreenshot> shareScreenShot;
};
