/*
 * Runs the map list: which maps are open, what a press does and how a purchase is recorded.
 * Purchases and seen notices live in the preferences, and the entries are redrawn from them
 * through MapButton::Show. A press arrives at ChooseItem, which clears the notice, goes to the
 * garage in adventure mode or opens the unlock panel. BuyMap and BuyMapWithBars differ in how they
 * pay, then share Grant.
 */
#include "shell/map_list/map_data.h"

#include "economy/counters/shop_gui.h"
#include "economy/skins/customizer.h"
#include "economy/wallet/money_handler.h"
#include "economy/wallet/purchase.h"
#include "economy/xp/level_unlock_panel.h"
#include "engine/content/schema.h"
#include "engine/content/template.h"
#include "engine/storage/prefs.h"
#include "modes/adventure/adventure_manager.h"
#include "race/game_manager.h"
#include "race/ghost/ghost_manager.h"
#include "race/result/game_play_controller.h"
#include "server/analytics.h"
#include "shell/audio/sound_manager.h"
#include "shell/debug/cheat_controller.h"
#include "shell/home/home_manager.h"
#include "shell/map_list/map_button.h"
#include "shell/map_list/unlimited_map_popup.h"
#include "shell/popups/social_share_gui.h"
#include "track/level.h"

namespace {

using engine::Format;
using engine::Prefs;

// Built from the level's Index(), so index 3 gives "BoughtLevel3". Giving a level another index
// would cut it off from purchases already saved.
std::string BoughtKey(const map_data_item& map) { return Format("BoughtLevel{}", map.level->Index()); }
std::string NoticedKey(const map_data_item& map) { return Format("ShownGratsLevel{}", map.level->Index()); }
std::string LevelName(int index) { return Format("{}{}", map_data::prefix, index); }

}  // namespace

ENGINE_COMPONENT(map_data);

void map_data_item::Describe(engine::Schema<map_data_item>& schema) {
  schema.Field("level", &map_data_item::level)
      .Field("coinPrice", &map_data_item::coinPrice)
      .Optional("barPrice", &map_data_item::barPrice)
      .Optional("minLevelToPlay", &map_data_item::minLevelToPlay)
      .Field("button", &map_data_item::button);
}

// A coin price of 0 marks a map that is open without any stored purchase.
bool map_data_item::IsUnlocked() const { return coinPrice == 0 || Prefs::GetInt(BoughtKey(*this)) == 1; }

bool map_data_item::ShouldShowUnlockMessage() const { return IsUnlocked() && Prefs::GetInt(NoticedKey(*this)) == 0; }

// False for an unlocked map as well as for too low a level, so a caller has to check IsUnlocked to
// tell the two apart. Reaching minLevelToPlay exactly is enough.
bool map_data_item::IsReadyToUnlock() const { return !IsUnlocked() && MoneyHandler::XPLevel() >= minLevelToPlay; }

std::string map_data_item::RecordingNameForLevel() const {
  return GameModeManager::GetRecordingNameForLevel(LevelName(level->Index()));
}

void map_data::Describe(engine::Schema<map_data>& schema) {
  schema.Field("list_data", &map_data::list_data)
      .Field("levelUnlockPanel", &map_data::levelUnlockPanel)
      .Field("unlimitedPopup", &map_data::unlimitedPopup)
      .Field("carThumbnails", &map_data::carThumbnails);
}

int map_data::GetBestDistance(int level) { return game_play_controller::BestDistance(level); }

int map_data::GetTotalDistance() { return game_play_controller::TotalBestDistance(); }

void map_data::SelectAdventure(int level) {
  // Built on first use and kept. The two are set together, so testing the descriptor covers the
  // manager too.
  if (!descriptor) {
    descriptor = AdventureDescriptor::Load();
    manager = descriptor->CreateManager();
  }
  GameManager::ChangeRaceMode(descriptor, manager, GameModeOverlay::None);
  GameManager::SetSelectedLevel(level);
}

void map_data::OnEnable() {
  LoadItemInfo();
  levelUnlockPanel->Close();
}

void map_data::OnFirstFrame() {
  if (CheatController::UnlockLevels && !hasUnlockedAllByCheat) UnlockAllByCheat();
  // Drawn again after OnEnable, because the cheat above may have just unlocked maps.
  LoadItemInfo();
  // Best runs change only in races, so one look at their files serves the whole visit.
  for (const map_data_item& map : list_data) ShowBestCar(map);

  // Taken and reset in one step, so a completed map brings up the popup once and not on the next
  // visit. -1 means that none was completed.
  const int completed = std::exchange(UnlimitedPopupLevelIndex, -1);
  if (completed >= 0 && completed < engine::Count(list_data)) unlimitedPopup->Show(list_data[completed].level);
}

void map_data::UnlockAllByCheat() {
  constexpr int kLegacyKeys = 14;
  for (int index = 0; index < kLegacyKeys; ++index) Prefs::SetInt(LevelName(index), 1);
  // These are the keys that IsUnlocked reads; the ones in the loop above do not open a map here.
  for (const map_data_item& map : list_data) Prefs::SetInt(BoughtKey(map), 1);
  hasUnlockedAllByCheat = true;
}

void map_data::LoadItemInfo() {
  for (const map_data_item& map : list_data) map.button->Show(map);
}

void map_data::ShowBestCar(const map_data_item& map) const {
  const GhostManager& recordings = *GhostManager::Instance;
  if (!recordings.RecordExists(map.RecordingNameForLevel())) return;
  const std::optional<GhostData> run = recordings.Load(map.RecordingNameForLevel());
  // The car number comes from a stored recording and indexes carThumbnails below, so it is checked
  // against both ends. A run that can't be loaded or fits no thumbnail leaves the entry without a
  // car.
  if (!run || run->car < 0 || run->car >= engine::Count(carThumbnails)) return;
  const auto car = carThumbnails[run->car]->Instantiate(map.button->CarParent());
  car->Get<Customizer>()->Initialize(run->car, run->paint, run->wheel);
}

bool map_data::IsMapUnlocked(int index) const {
  // An index outside the list counts as locked, and the range is tested before the element is
  // read.
  return index >= 0 && index < engine::Count(list_data) && list_data[index].IsUnlocked();
}

void map_data::ChooseItem(int index) {
  const map_data_item& map = engine::At(list_data, index);
  // Comes before the unlocked case, since a map with a notice is unlocked too. The first press
  // therefore only clears the notice and redraws the entry; the next one goes to the garage.
  if (map.ShouldShowUnlockMessage()) {
    Prefs::SetInt(NoticedKey(map), 1);
    Analytics::Log(LevelName(map.level->Index()) + "_unlocked");
    map.button->Show(map);
  } else if (map.IsUnlocked()) {
    // Has to come first, as it creates the manager that the next line uses.
    SelectAdventure(index);
    manager->UpdateDifficulty();
    HomeManager::Instance->OpenGarage(true);
  } else {
    // The map is locked in this branch, so not being ready can only mean that the XP level is too
    // low.
    map.IsReadyToUnlock() ? levelUnlockPanel->ShowUnlocked(map) : levelUnlockPanel->ShowLocked(map);
    levelUnlockPanel->Owner().SetActive(true);
  }
}

void map_data::BuyMap(const map_data_item& map) {
  // Grant is reached only when the spending succeeds, so a refused payment leaves the map locked.
  if (!TrySpend(0, map.coinPrice)) return OpenStoreAt(StoreMenu::ScrollTarget::GoldShop);
  Grant(map);
}

void map_data::BuyMapWithBars(const map_data_item& map) {
  // Exactly the price is enough: 50 golds buy a map of 50 and leave 0. With less, the balance
  // stays untouched.
  if (MoneyHandler::Golds() < map.barPrice) return OpenStoreAt(StoreMenu::ScrollTarget::GoldShop);
  MoneyHandler::SetGolds(MoneyHandler::Golds() - map.barPrice);
  shop_GUI::Instance->set_money_immediate(-map.barPrice, 0, 0);
  Grant(map);
}

void map_data::Grant(const map_data_item& map) {
  Prefs::SetInt(BoughtKey(map), 1);
  // Marks the notice as seen too, so that the next press on the bought map goes straight to the
  // garage.
  Prefs::SetInt(NoticedKey(map), 1);
  SoundManager::play_scale(SoundManager::Instance->upgrade, 1);
  // Follows both writes, because Show reads these keys to choose what it draws.
  map.button->Show(map);
  // The buyer may hold a copy of the entry.
  const auto entry = std::ranges::find(list_data, map.level, &map_data_item::level);
  // The match is by level, not by address, and gives the position that ShowMap is passed. A level
  // that is not in the list is still granted, but nothing is offered for sharing.
  if (entry != list_data.end()) social_share_GUI::ShowMap(static_cast<int>(entry - list_data.begin()), true);
}

void map_data::unlock_map_success(int index) {
  Prefs::SetInt(LevelName(index), 1);
  GameManager::SetSelectedLevel(index);
  LoadItemInfo();
  HomeManager::Instance->OpenGarage(true);
  social_share_GUI::load(true, true);
}
