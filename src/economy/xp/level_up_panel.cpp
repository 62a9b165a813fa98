/*
 * Runs the popup that follows a level-up, and the reminder for coins left unclaimed. Show stores
 * the reached level and displays the waiting coins; then the player collects them, directly or
 * through a video, or discards them. Both endings hide the popup first and then use the stored
 * level to pick at most one announcement for the unlock panel. The amount itself stays in
 * MoneyHandler, so the popup reads it from there each time.
 */
#include "economy/xp/level_up_panel.h"

#include "ads/ad_manager.h"
#include "economy/counters/effect_earning.h"
#include "economy/wallet/money_handler.h"
#include "economy/xp/level_up_unlock_panel.h"
#include "engine/content/schema.h"
#include "engine/ui/text.h"
#include "server/analytics.h"
#include "shell/audio/sound_manager.h"
#include "shell/game_controller.h"
#include "shell/garage/garage_selector_gui.h"
#include "shell/home/home_manager.h"
#include "shell/home/menu_scroll_manager.h"
#include "shell/map_list/map_data.h"
#include "track/level.h"

ENGINE_COMPONENT(LevelUpPanel);
ENGINE_COMPONENT(LevelUpGUI);

void LevelUpPanel::Describe(engine::Schema<LevelUpPanel>& schema) {
  schema.Field("background", &LevelUpPanel::background)
      .Field("backgroundItemWidths", &LevelUpPanel::backgroundItemWidths)
      .Field("messageText", &LevelUpPanel::messageText)
      .Field("goldGO", &LevelUpPanel::goldGO)
      .Field("goldText", &LevelUpPanel::goldText)
      .Field("coinGO", &LevelUpPanel::coinGO)
      .Field("coinText", &LevelUpPanel::coinText)
      .Field("collectButton", &LevelUpPanel::collectButton)
      .Field("videoButton", &LevelUpPanel::videoButton)
      .Field("unlockPanel", &LevelUpPanel::unlockPanel)
      .Action("WatchVideo", &LevelUpPanel::WatchVideo)
      .Action("Collect", &LevelUpPanel::Collect)
      .Action("Discard", &LevelUpPanel::Discard);
}

void LevelUpPanel::Show(int level) {
  reachedLevel = level;
  messageText->SetText(engine::Format(message, level));
  goldGO->SetActive(false);
  goldText->SetText("0");
  // The sum covers all levels crossed since the last claim, not just the one in the title.
  const int coins = MoneyHandler::UnclaimedLevelUpCoins();
  coinGO->SetActive(coins > 0);
  coinText->SetText(std::to_string(coins));
  background->SetSize({engine::At(backgroundItemWidths, 0), background->Parent()->Size().y});
  Owner().SetActive(true);
}

void LevelUpPanel::OnFrame() {
  // Exactly one of the two buttons is visible. OnEnable runs this too, so the choice is already
  // made when the popup appears.
  videoButton->SetActive(AdManager::VideoReady());
  collectButton->SetActive(!AdManager::VideoReady());
}

void LevelUpPanel::WatchVideo() {
  // The video may be gone by the time the button is pressed; the player then gets the coins
  // without one.
  if (!AdManager::VideoReady()) return Collect();
  // The reward's own number is ignored, since the amount paid is the unclaimed sum.
  AdManager::Instance->ShowRewarded(this, [this](int) { OnRewardEarned(); });
}

void LevelUpPanel::OnRewardEarned() {
  // After a video that was skipped, a later one must not answer a popup that has been dealt with.
  if (!Owner().IsActive()) return;
  Collect();
  Analytics::Log("XP_video", "level", std::to_string(MoneyHandler::XPLevel()));
}

void LevelUpPanel::Collect() {
  // Read before the claim, which resets the sum to zero; the flying coins need the old amount.
  const int coins = MoneyHandler::UnclaimedLevelUpCoins();
  MoneyHandler::ClaimLevelUpCoins();
  effect_earning::spawn_to_counter(effect_earning::TYPE::COIN, collectButton, coins);
  SoundManager::play_scale(SoundManager::Instance->coin_earning_one, 1);
  Owner().SetActive(false);
  // A mode or car takes precedence, and a map is announced when there is neither.
  if (AnnounceModeOrCar()) return;
  if (const std::optional<int> map = GetUnlockedMap()) unlockPanel->ShowMap(*map);
}

void LevelUpPanel::Discard() {
  MoneyHandler::DiscardLevelUpCoins();
  Owner().SetActive(false);
  AnnounceModeOrCar();
}

bool LevelUpPanel::AnnounceModeOrCar() const {
  // Uses "at least" so that a jump over the unlock level still opens the mode. ShowMap marks
  // Adventure as unlocked, which keeps this branch from being taken again.
  if (reachedLevel >= HomeManager::AdventureUnlockXPLevel && !MenuScrollManager::AdventureUnlocked()) {
    unlockPanel->ShowMap(0);
  } else if (reachedLevel >= HomeManager::QuickTourUnlockXPLevel && !MenuScrollManager::QuickTourUnlocked()) {
    unlockPanel->ShowMenuPanel(MenuPanelID::QuickTour);
  } else if (const std::optional<int> car = GetUnlockedCar()) {
    // The test is for a value being present, so a car with index 0 would count as found.
    unlockPanel->ShowCar(*car);
  } else {
    return false;
  }
  return true;
}

// The last row is never announced.
std::optional<int> LevelUpPanel::GetUnlockedCar() const {
  const auto& rows = garage_selector_GUI::Instance()->item;
  // Starts at the second-last row and goes down, so the highest matching row wins. With no rows or
  // just one, the start is negative and nothing is found.
  for (int row = engine::Count(rows) - 2; row >= 0; --row) {
    if (rows[row].levelRequired == reachedLevel) return rows[row].IngameIndex();
  }
  return {};
}

std::optional<int> LevelUpPanel::GetUnlockedMap() const {
  std::optional<int> found;
  for (const map_data_item& map : map_data::Instance->list_data) {
    // Keeps overwriting, so the last match in the list is the one announced.
    if (map.minLevelToPlay == reachedLevel) found = map.level->Index();
  }
  return found;
}

void LevelUpGUI::Describe(engine::Schema<LevelUpGUI>& schema) {
  schema.Field("messagePanel", &LevelUpGUI::messagePanel)
      .Field("barText", &LevelUpGUI::barText)
      .Action("GoToLevelUpScreen", &LevelUpGUI::GoToLevelUpScreen);
}

void LevelUpGUI::OnFirstFrame() {
  const int coins = MoneyHandler::UnclaimedLevelUpCoins();
  // The first run in a session reads false and hides the reminder; later ones read true and show
  // it if coins wait. The exchange stands left of the && so that the flag is set even when there
  // are no coins.
  messagePanel->SetActive(std::exchange(shouldShowMessage, true) && coins > 0);
  barText->SetText(engine::Format("+{}", coins));
}

void LevelUpGUI::GoToLevelUpScreen() {
  messagePanel->SetActive(false);
  game_controller::close_all_GUI();
}
