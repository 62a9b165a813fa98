/*
 * Collects the boosters picked on the tiles and hands them to the car when the race starts.
 * Opening the panel empties the selection, the tiles edit it through Instance, and StartGame
 * copies it to CarController::Boosters and takes it out of the stock.
 */
#include "vehicle/boosters/booster_selector_panel.h"

#include "ads/ad_manager.h"
#include "engine/content/schema.h"
#include "engine/storage/prefs.h"
#include "engine/ui/text.h"
#include "modes/career/career.h"
#include "modes/career/career_screen.h"
#include "race/game_manager.h"
#include "server/analytics.h"
#include "track/level.h"
#include "vehicle/boosters/booster_button.h"
#include "vehicle/car_controller.h"

namespace {

// A career race is titled by its stars: none or no record gives "normal", 1 gives "hard", 2 or
// more "insane". Other races use the level's own name, and the tutorial is looked up among the
// adventure levels in any mode.
std::string RaceDescription() {
  if (GameManager::ActiveOverlay() == GameModeOverlay::Career && Career::Data) {
    const int index = Career::Data->CurrentCareerIndex();
    const CareerScreen::CareerLevel* record = CareerScreen::GetLevel(index);
    const int stars = record ? record->stars : 0;
    return Career::LevelTitle(index, stars >= 2 ? "insane" : stars == 1 ? "hard" : "normal");
  }
  const int level = GameManager::SelectedLevel();
  const bool adventure = GameManager::ActiveGameMode() == GameMode::Adventure || level == Level::kTutorialIndex;
  return (adventure ? Level::GetAdventureLevel(level) : Level::GetCareerLevel(level))->DisplayName();
}

}  // namespace

ENGINE_COMPONENT(BoosterSelectorPanel);

void BoosterSelectorPanel::Describe(engine::Schema<BoosterSelectorPanel>& schema) {
  schema.Field("description", &BoosterSelectorPanel::description)
      .Field("doubleCoinsGO", &BoosterSelectorPanel::doubleCoinsGO)
      .Action("StartGame", &BoosterSelectorPanel::StartGame)
      .Action("Cheat", &BoosterSelectorPanel::Cheat);
}

void BoosterSelectorPanel::OnEnable() {
  Instance = this;
  selectedBoosters.clear();
  taken.clear();
  description->SetText(RaceDescription());
}

void BoosterSelectorPanel::SelectBooster(const engine::Ref<Booster>& booster) {
  // A booster is listed once at most, so a race cannot take two of the same.
  if (std::ranges::count(selectedBoosters, booster) == 0) selectedBoosters.push_back(booster);
}

void BoosterSelectorPanel::StartGame() {
  // The list is handed over before the branch below, so it is ready whichever way the race goes on
  // to start.
  CarController::Boosters = selectedBoosters;
  for (const auto& booster : selectedBoosters) {
    // A second start with the panel still open skips what is already paid for: a stock of 3 drops
    // to 2 and stays there.
    if (std::ranges::count(taken, booster) > 0) continue;
    taken.push_back(booster);
    // The floor of 1 before the subtraction keeps an empty stock at 0 instead of -1.
    booster->SetAmount(std::max(booster->Amount(), 1) - 1);
  }
  engine::Prefs::Save();

  Analytics::Log("double_coin_popup", "can_show_rewarded", AdManager::VideoReady() ? "True" : "False");
  // Here the double coins object takes this panel's place, and the race is not started from this
  // call.
  if (GameManager::ActiveOverlay() == GameModeOverlay::QuickTour && AdManager::VideoReady()) {
    doubleCoinsGO->SetActive(true);
    Owner().SetActive(false);
  } else {
    GameManager::StartGame();
  }
}

void BoosterSelectorPanel::Cheat() {
  for (const auto& booster : Booster::All()) booster->AddAmount(5);
  engine::Prefs::Save();
  // Refresh drops the mark on each tile, so the selection is emptied to match.
  selectedBoosters.clear();
  for (const auto& tile : Owner().GetAllInTree<BoosterButton>()) tile->Refresh();
}
