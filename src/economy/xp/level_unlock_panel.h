#pragma once

#include "shell/map_list/map_data.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// The popup that sells a locked adventure map, or says when it will be for sale. The map list activates it.
class LevelUnlockPanel : public engine::Component {
 public:
  static void Describe(engine::Schema<LevelUnlockPanel>& schema);

  // For coins.
  void ShowUnlocked(const map_data_item& entry);
  // Below the map's XP level: for gold bars, if it has such a price.
  void ShowLocked(const map_data_item& entry);
  void Buy();
  void BuyBar();
  void Close() { Owner().SetActive(false); }

 private:
  void Present(const map_data_item& entry, bool forCoins);

  engine::Ref<engine::Object> barButton, okButton, lockedPanel, unlockedPanel;
  engine::Ref<engine::Text> buyCoinButtonText, buyBarButtonText, message, mapName;
  engine::Ref<engine::Image> mapPreview;
  map_data_item map;
};
