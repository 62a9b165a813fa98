#pragma once

#include <memory>

#include "engine/scene/component.h"

class AdventureDescriptor;
class AdventureManager;
class Level;
class LevelUnlockPanel;
class MapButton;
class UnlimitedMapPopup;
namespace engine {
class Template;
}

// One adventure map, and what unlocks it.
struct map_data_item {
  static void Describe(engine::Schema<map_data_item>& schema);

  bool IsUnlocked() const;
  // The player has yet to take note that it is open.
  bool ShouldShowUnlockMessage() const;
  // It is for sale for coins; before that, for gold bars only.
  bool IsReadyToUnlock() const;
  std::string RecordingNameForLevel() const;

  engine::Ref<Level> level;
  // 0 is free.
  int coinPrice = 0;
  int barPrice = 10;
  int minLevelToPlay = 2;
  engine::Ref<MapButton> button;
};

// The list of adventure maps. Entry i holds level i.
class map_data : public engine::Component {
 public:
  static constexpr auto prefix = "Level";

  // Set while the list is hidden, too; empty outside Home.
  static inline engine::Ref<map_data> Instance;
  // The map whose third star the next visit announces; -1 for none.
  static inline int UnlimitedPopupLevelIndex = -1;

  static void Describe(engine::Schema<map_data>& schema);
  static int GetBestDistance(int level);
  static int GetTotalDistance();
  // Makes the adventure on that level the next race.
  static void SelectAdventure(int level);

  void LoadItemInfo();
  bool IsMapUnlocked(int index) const;
  void ChooseItem(int index);
  void BuyMap(const map_data_item& map);
  void BuyMapWithBars(const map_data_item& map);
  void unlock_map_success(int index);

  std::vector<map_data_item> list_data;

 private:
  void OnLoaded() override { Instance = this; }
  void OnEnable() override;
  void OnFirstFrame() override;

  void ShowBestCar(const map_data_item& map) const;
  void Grant(const map_data_item& map);
  void UnlockAllByCheat();

  static inline bool hasUnlockedAllByCheat = false;
  static inline engine::Ref<AdventureDescriptor> descriptor;
  static inline std::shared_ptr<AdventureManager> manager;

  engine::Ref<LevelUnlockPanel> levelUnlockPanel;
  engine::Ref<UnlimitedMapPopup> unlimitedPopup;
  // By in-game index.
  std::vector<engine::Ref<engine::Template>> carThumbnails;
};
