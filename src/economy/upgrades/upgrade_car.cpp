/*
 * Stores the upgrade levels of all cars in Prefs and runs the garage panel that sells them.
 * OnEnable draws a card per line; a click on a card comes back as UpgradeForCoins,
 * UpgradeForHelmets or UpgradeForVideo, which take the row from NextUpgrade, check the means and
 * end in LevelUp, and that stores the level and redraws the card. Levels are keyed by in-game
 * index, while the gem and the price table come from the garage row, so SelectedCarIngame and
 * SelectedCarGarage must mean the same car. StartGame hands car, paint and wheel to the active
 * mode.
 */
#include "economy/upgrades/upgrade_car.h"

#include "ads/ad_manager.h"
#include "economy/items/gem.h"
#include "economy/rewards/daily_reward_manager.h"
#include "economy/skins/customization.h"
#include "economy/skins/customizer.h"
#include "economy/upgrades/upgrade_button.h"
#include "economy/wallet/money_handler.h"
#include "economy/wallet/purchase.h"
#include "engine/content/schema.h"
#include "engine/storage/prefs.h"
#include "modes/career/career.h"
#include "modes/career/career_game_over.h"
#include "modes/quick_tour/quick_tour.h"
#include "modes/quick_tour/quick_tour_game_over.h"
#include "modes/weekly_challenge/weekly_challenge.h"
#include "modes/weekly_challenge/weekly_challenge_screen.h"
#include "race/game_manager.h"
#include "server/analytics.h"
#include "server/user_manager.h"
#include "shell/audio/sound_manager.h"
#include "shell/debug/cheat_controller.h"
#include "shell/garage/garage_car.h"
#include "shell/garage/garage_selector_gui.h"
#include "shell/garage/vehicle_selector.h"
#include "shell/home/home_manager.h"
#include "vehicle/car_controller.h"

namespace {

using engine::Format;
using engine::Prefs;

// keyPrefix is part of the save format: car 3's fuel level sits under "Gastank3", so a changed
// prefix would lose stored levels. eventName is for analytics alone, and showRating is null where
// no widget follows the level.
struct Line {
  const char* keyPrefix;
  const char* eventName;
  void (VehicleSelector::*showRating)();
};

// In the order of kUpgradeLines.
constexpr Line kLines[] = {{"Engine", "engine", &VehicleSelector::SetPowerWidget},
                           {"Suspension", "suspension", &VehicleSelector::SetGripWidget},
                           {"Control", "control", &VehicleSelector::SetControlWidget},
                           {"Turbo", "turbo", &VehicleSelector::SetPowerWidget},
                           {"Gastank", "fuel", nullptr}};

const Line& About(UpgradeIdentifier line) { return engine::At(kLines, LineIndex(line)); }
std::string LevelKey(UpgradeIdentifier line, int car) { return Format("{}{}", About(line).keyPrefix, car); }
// Nothing raises this former line any more, but the server still keeps it.
std::string WheelLevelKey(int car) { return Format("Wheel{}", car); }

// Null until both the garage and the vehicle selector exist, which SelectedCarGem and GetUpgrades
// pass on as an empty result.
const garage_selector_GUI::Item* SelectedRow() {
  const auto garage = garage_selector_GUI::Instance();
  return garage && VehicleSelector::Instance ? &garage->GetCarWithItemIndex(VehicleSelector::SelectedCarGarage)
                                             : nullptr;
}

bool HasGemsFor(const UpgradeData::Upgrade& row) { return UpgradeCar::SelectedCarGem()->Amount() >= row.gems; }

// Overwrites the stored levels of all cars in the garage; Turbo and Fuel keep theirs.
void UseFixedUpgrades() {
  for (int car = 0; car < garage_selector_GUI::Instance()->CarCount(); ++car) {
    UpgradeCar::SetLevel(UpgradeIdentifier::Engine, car, CheatController::EngineUpgrade);
    UpgradeCar::SetLevel(UpgradeIdentifier::Suspension, car, CheatController::SuspensionUpgrade);
    UpgradeCar::SetLevel(UpgradeIdentifier::Control, car, CheatController::ControlUpgrade);
    Prefs::SetInt(WheelLevelKey(car), CheatController::WheelUpgrade);
  }
}

}  // namespace

ENGINE_COMPONENT(UpgradeCar);

void UpgradeCar::Describe(engine::Schema<UpgradeCar>& schema) {
  schema.Field("startGO", &UpgradeCar::startGO)
      .Field("unavailableGO", &UpgradeCar::unavailableGO)
      .Field("boosterPanel", &UpgradeCar::boosterPanel)
      .Field("engineButton", &UpgradeCar::engineButton)
      .Field("suspensionButton", &UpgradeCar::suspensionButton)
      .Field("controlButton", &UpgradeCar::controlButton)
      .Field("turboButton", &UpgradeCar::turboButton)
      .Field("fuelButton", &UpgradeCar::fuelButton)
      .Field("cars", &UpgradeCar::cars)
      .Action("StartGame", &UpgradeCar::StartGame);
}

engine::Ref<UpgradeCar> UpgradeCar::Instance() {
  static engine::Ref<UpgradeCar> found;
  if (!found) found = engine::Object::FindComponent<UpgradeCar>(engine::Include::Inactive);
  return found;
}

// A stored 25 is written back as 19, so later readers of the key see the capped level as well.
int UpgradeCar::GetLevel(UpgradeIdentifier line, int car) {
  const int level = Prefs::GetInt(LevelKey(line, car));
  if (level <= kMaxLevel) return level;
  SetLevel(line, car, kMaxLevel);
  return kMaxLevel;
}

void UpgradeCar::SetLevel(UpgradeIdentifier line, int car, int level) { Prefs::SetInt(LevelKey(line, car), level); }

int UpgradeCar::CurrentLevel(UpgradeIdentifier line) { return GetLevel(line, VehicleSelector::SelectedCarIngame); }

bool UpgradeCar::IsMaxUpgrade(UpgradeIdentifier line) {
  // The index is tested first, since CurrentLevel would throw for None or All; these count as
  // finished, which leaves nothing to buy.
  return !engine::HasIndex(kLines, LineIndex(line)) || CurrentLevel(line) >= kMaxLevel;
}

engine::Ref<Gem> UpgradeCar::SelectedCarGem() {
  const auto* row = SelectedRow();
  return row ? row->upgradeGem : nullptr;
}

engine::Ref<UpgradeData> UpgradeCar::GetUpgrades(UpgradeIdentifier line) {
  if (const auto* row = SelectedRow()) return row->Upgrades(line);
  engine::Log::Error(VehicleSelector::Instance ? "garage_selector_GUI.Instance is null!"
                                               : "VehicleSelector.Instance is null!");
  return nullptr;
}

// Row n holds the price of reaching level n, so a car at level 4 pays row 5; at level 19 there is
// no row 20 and the result is null.
const UpgradeData::Upgrade* UpgradeCar::NextUpgrade(UpgradeIdentifier line) {
  if (CheatController::UnlockUpgrades) return nullptr;
  const auto table = GetUpgrades(line);
  return table ? table->GetUpgrade(CurrentLevel(line) + 1) : nullptr;
}

void UpgradeCar::Initialize() {
  constexpr auto kDoneKey = "UpgradeCar-400";
  if (Prefs::GetInt(kDoneKey) != 0) return;
  for (const auto& car : cars) {
    // Levels are only raised: suspension 3 with wheel 7 becomes 7, suspension 9 stays 9, and a car
    // with no stored suspension level is passed over. An interrupted run can be repeated without
    // harm, so the done flag is written last.
    const std::string suspension = LevelKey(UpgradeIdentifier::Suspension, car->IngameIndex());
    const int wheel = Prefs::GetInt(WheelLevelKey(car->IngameIndex()));
    if (Prefs::Has(suspension) && Prefs::GetInt(suspension) < wheel) Prefs::SetInt(suspension, wheel);
  }
  engine::Log::Info("UpgradeCar-400 updated");
  Prefs::SetInt(kDoneKey, 1);
  Prefs::Save();
}

void UpgradeCar::OnEnable() {
  // Comes before the cards are drawn, so that they show the fixed levels.
  if (CheatController::UseFixedUpgrades) UseFixedUpgrades();
  for (const UpgradeIdentifier line : kUpgradeLines) ShowLine(line);
  UpdateStartButton();
  CarController::Boosters.clear();
}

void UpgradeCar::OnDisable() {
  // A video closed early left its handler, which another screen's video must not pay.
  if (AdManager::Instance) AdManager::Instance->OnRewardEarnedEvent.RemoveAll(this);
  // Purchases only set the flag, so several in one visit to the panel cost a single update.
  if (std::exchange(updateUser, false) && UserManager::Instance) UserManager::Instance->UpdateUser();
}

void UpgradeCar::ShowLine(UpgradeIdentifier line) {
  // Must follow the order of kUpgradeLines, as LineIndex picks the card.
  const std::array buttons{engineButton, suspensionButton, controlButton, turboButton, fuelButton};
  engine::At(buttons, LineIndex(line))->Initialize(GetUpgrades(line), CurrentLevel(line));
}

void UpgradeCar::UpgradeForCoins(UpgradeIdentifier line) {
  const auto* row = NextUpgrade(line);
  if (!row) return;
  // Gems are checked before TrySpend, so a lack of gems takes no coins; either shortage opens the
  // coin shop.
  if (!HasGemsFor(*row) || !TrySpend(0, row->price)) return OpenStoreAt(StoreMenu::ScrollTarget::CoinShop);
  LevelUp(line, *row);
}

void UpgradeCar::UpgradeForHelmets(UpgradeIdentifier line) {
  const auto* row = NextUpgrade(line);
  if (!row) return;
  // Both gems and helmets must suffice before the first of them is deducted.
  if (!HasGemsFor(*row) || MoneyHandler::Helmets() < row->price)
    return OpenStoreAt(StoreMenu::ScrollTarget::LootboxShop);
  MoneyHandler::SetHelmets(MoneyHandler::Helmets() - row->price);
  LevelUp(line, *row);
}

void UpgradeCar::UpgradeForVideo(UpgradeIdentifier line) {
  const auto* row = NextUpgrade(line);
  if (!row || !AdManager::VideoReady() || !HasGemsFor(*row)) return;
  // The reward comes later, so the handler keeps the line and not the row; UpgradeWithReward looks
  // the row up again and does nothing if the line is finished by then.
  AdManager::Instance->ShowRewarded(this, [this, line](int) { UpgradeWithReward(line); });
}

void UpgradeCar::UpgradeWithReward(UpgradeIdentifier line) {
  const auto* row = NextUpgrade(line);
  if (!row) return;
  LevelUp(line, *row);
  Analytics::Log(Format("car{0}_videoupgrade", VehicleSelector::SelectedCarIngame), "upgrade", About(line).eventName);
}

// The caller has already settled the coins, helmets or video. The level must be stored before
// ShowLine, which reads it back: going from 4 to 5 turns the card to "6/20" with the price of row
// 6.
void UpgradeCar::LevelUp(UpgradeIdentifier line, const UpgradeData::Upgrade& row) {
  SelectedCarGem()->AddAmount(-row.gems);
  SetLevel(line, VehicleSelector::SelectedCarIngame, CurrentLevel(line) + 1);
  updateUser = true;
  ShowLine(line);
  SoundManager::upgrade_sound();
  Analytics::Log(Format("car{}_{}_up", VehicleSelector::SelectedCarGarage, About(line).eventName));
  Prefs::SetInt("UpgradeTutorialPointerShown", 1);
  UpdateStartButton();
  if (const auto showRating = About(line).showRating) std::invoke(showRating, *VehicleSelector::Instance);
}

void UpgradeCar::UpdateStartButton() {
  // Without a loaded weekly challenge any car is valid. At most one of the two objects shows, and
  // neither does while AllowStartGame is false.
  const bool weekly = GameManager::ActiveGameMode() == GameMode::WeeklyChallenge && WeeklyChallengeScreen::Instance &&
                      WeeklyChallengeScreen::Instance->Challenge();
  const bool carIsValid =
      !weekly || WeeklyChallengeScreen::Instance->Challenge()->IsCarValid(VehicleSelector::SelectedCarIngame);
  startGO->SetActive(AllowStartGame && carIsValid);
  unavailableGO->SetActive(AllowStartGame && !carIsValid);
}

void UpgradeCar::StartGame() {
  // The car on display carries the choice in its Customizer. It is copied to Customization before
  // the switch, because the calls below take paint and wheel from there.
  const auto skin = engine::At(cars, VehicleSelector::SelectedCarIngame)->Get<Customizer>();
  Customization::SelectedPaint = skin->GetPaint();
  Customization::SelectedWheel = skin->GetWheel();
  if (Prefs::GetInt("is_fist_time_play") == 0) Prefs::SetInt("is_fist_time_play", 1);
  QuickTourGameOver::CollectedCoins = 0;
  CareerGameOver::CollectedCoins = 0;

  // Quick tours and time trials return from the switch and skip the booster panel; the other cases
  // leave it and open the panel. TimeSprint breaks on its own, so the default's test for a time
  // trial is not applied to it.
  switch (GameManager::ActiveOverlay()) {
    case GameModeOverlay::QuickTour:
      if (!QuickTour::Data) return engine::Log::Error("Quick Tour: no tour to start");
      QuickTour::Data->ChangeCar(VehicleSelector::SelectedCarIngame, Customization::SelectedPaint,
                                 Customization::SelectedWheel);
      Analytics::Log("quicktour_start", {{"day", std::to_string(DailyRewardManager::TotalTimesRewarded() + 1)},
                                         {"car", std::to_string(VehicleSelector::SelectedCarIngame)},
                                         {"xp_level", std::to_string(MoneyHandler::XPLevel())}});
      return HomeManager::Instance->ContinueQuickTour();
    case GameModeOverlay::Career:
      if (Career::Data) {
        Career::Data->ChangeCar(VehicleSelector::SelectedCarIngame, Customization::SelectedPaint,
                                Customization::SelectedWheel);
        Career::Data->Start();
      }
      break;
    case GameModeOverlay::TimeSprint:
      break;
    default:
      if (GameManager::ActiveGameMode() == GameMode::TimeTrial) return GameManager::StartGame();
  }
  boosterPanel->SetActive(true);
}
