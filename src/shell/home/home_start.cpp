// What happens whenever Home is loaded: the migrations, then the choice of where the player goes.

#include "ads/ad_manager.h"
#include "economy/rewards/first_bonus_gui.h"
#include "economy/rewards/spinning_wheel_screen.h"
#include "economy/skins/customization.h"
#include "economy/upgrades/upgrade_car.h"
#include "economy/wallet/money_handler.h"
#include "engine/content/assets.h"
#include "engine/storage/prefs.h"
#include "modes/career/career.h"
#include "modes/career/career_game_over.h"
#include "modes/quick_tour/quick_tour.h"
#include "race/game_manager.h"
#include "race/result/game_over_gui.h"
#include "server/analytics.h"
#include "server/user_manager.h"
#include "shell/audio/sound_manager.h"
#include "shell/garage/vehicle_selector.h"
#include "shell/home/championship_screen.h"
#include "shell/home/home_manager.h"
#include "shell/launch/user_name.h"
#include "shell/persistence/generic_save_data.h"
#include "shell/popups/loading_screen.h"
#include "shell/settings/tutorial_gui.h"
#include "track/level_change_data.h"
#include "vehicle/boosters/booster.h"

namespace {

using engine::Log;
using engine::Prefs;

constexpr auto kVersionKey = "BundleID";

void UpdateTo426() {
  Log::Info("BUILD HANDLE: Updating to 426");
  GenericSaveData& save = GameManager::GenericSave();
  // Works on a copy that is written back. A list of A1 and B2 becomes C3, A1, B2; one that already
  // holds C3 keeps its order.
  std::vector<std::string> ids = save.ActiveChallengeIDs();
  if (std::ranges::count(ids, "C3") == 0) ids.insert(ids.begin(), "C3");
  save.SetActiveChallengeIDs(std::move(ids));
  GameManager::Save();
}

void NoteVersion(int stored, int current) {
  Log::Info("BUILD HANDLE: Check");
  Log::Info("BUILD HANDLE: version {0} to {1}", stored, current);
  if (stored == -1) Log::Info("BUILD HANDLE: New install");
  // A new install's -1 counts as older, so it gets the migration too when the current version is
  // 426.
  if (stored < current) {
    Log::Info("BUILD HANDLE: Update");
    if (current == 426) UpdateTo426();
  }
  // Written after the migration: if that is cut short, the old number remains and the next visit
  // repeats it, which the test for C3 allows.
  Prefs::SetInt(kVersionKey, current);
  Prefs::Save();
  GameManager::Save();
}

void MoveOldNitroGift() {
  constexpr auto kKey = "NO2_amount_444";
  const int gift = Prefs::GetInt(kKey);
  if (gift <= 0) return;
  engine::Assets::Load<Brenwick::Boosters::Booster>("Boosters/Nitro Booster")->AddAmount(gift);
  // Zeroing the key turns the copy into a move. A gift of 3 adds 3 boosters once, and the next
  // visit finds 0 and returns early.
  Prefs::SetInt(kKey, 0);
  Prefs::Save();
}

void ReportReachedLevels() {
  constexpr auto kKey = "LoggedFirstLevels";
  if (Prefs::Has(kKey)) return;
  // A player at level 3 sends XP_level1, XP_level2 and XP_level3. The key written afterwards keeps
  // later visits from sending them again.
  for (int level = 1; level <= MoneyHandler::XPLevel(); ++level) Analytics::Log(engine::Format("XP_level{}", level));
  Prefs::SetInt(kKey, 1);
}

}  // namespace

int HomeManager::ParseAppVersion() {
  const auto asset = engine::Assets::Find<engine::TextAsset>("AppVersion");
  if (!asset) {
    Log::Error("App version asset not found!");
    return -1;
  }
  // Trimming lets the asset end in a line break: "426" followed by one still gives 426.
  const std::optional<int> version = engine::ParseInt(engine::Trim(asset->text));
  version ? Log::Info("Current app version: {}", *version) : Log::Error("Could not parse app version: {}", asset->text);
  return version.value_or(-1);
}

int HomeManager::BundleID() { return Prefs::GetInt(kVersionKey, -1); }

void HomeManager::OnCreate() {
  upgradePanel->Initialize();
  // BundleID is read as an argument, before NoteVersion overwrites the stored number.
  NoteVersion(BundleID(), ParseAppVersion());
  engine::Assets::Load<LevelChangeData>("Career/Changes/Changes (400)")->Apply();
  MoveOldNitroGift();
  ReportReachedLevels();
  UserName::HomeInit();
  garagePanel->UpdateAllCarsLockedState();
  GameManager::WatchedDoubleCoinVideo = false;
  // The wheel that showed a spin, and an adventure's chest, went with their scenes; what they had yet to pay is paid
  // now.
  SpinningWheelScreen::PayBookedPrize();
  game_over_GUI::PayBookedChest();
  if (const auto& ads = AdManager::Instance) {
    // This drops the listeners of both events, so whatever in Home wants them must subscribe after
    // this point.
    ads->OnRewardEarnedEvent.Clear();
    ads->OnRewardedClosedEvent.Clear();
  }
}

// A tour's save file takes precedence: while it exists the career run is not tried, even if
// ResumeQuickTour returns false.
bool HomeManager::ResumeSavedRun() { return QuickTour::SaveFileExists() ? ResumeQuickTour() : ResumeSeries(); }

void HomeManager::OnFirstFrame() {
  SoundManager::Instance->LoadMusicAndSound();
  SoundManager::Instance->stop_level_music();
  OnMenuLoaded.Raise();

  if (!tutorial_GUI::hasShown()) {
    // The selector is authored open; a new player goes straight on, so not even this frame may show it.
    levelSelectorPanel->Owner().SetActive(false);
    tutorial_GUI::SelectTutorialRace();
    GameManager::StartGame();
  } else if (!ResumeSavedRun()) {
    // A resumed run keeps the loading screen up until its race, so it is closed only on this
    // branch.
    if (LoadingScreen::IsShowing()) LoadingScreen::Instance->Close();
    OpenLevelSelector();
    if (!first_bonus_GUI::hasRewardedFirstBonus()) first_bonus_GUI::load();
  }

  // Comes last so that the garage replaces the level selector opened above. The exchange limits
  // the flag to one visit, and it must not be cleared sooner, because MenuScrollManager::OnCreate
  // and ResumeSeries read it.
  if (std::exchange(ShowGarageFirst, false)) OpenGarage(UpgradeCar::AllowStartGame);
}

bool HomeManager::ResumeSeries() {
  if (!Career::SaveFileExists()) return false;
  // Data still in memory is kept; the file is read only when there is none.
  if (!Career::Data) Career::Load();
  // Closed after its last race, a level is settled as its result would settle it, and the player is at Home.
  if (Career::Data && Career::Data->Started() && Career::Data->LevelOver()) CareerGameOver::SettleClosedLevel();
  // Tested afresh, because settling a closed level may have changed or removed the run.
  if (Career::Data && Career::Data->Started()) {
    Log::Info("Continue career");
    const Career::CareerData& run = *Career::Data;
    // Car, paint and wheel are put back from the run before the race starts, replacing whatever
    // was selected last.
    VehicleSelector::SelectCarIngame(run.Car());
    Customization::SelectedCar = run.Car();
    Customization::SelectedPaint = run.Paint();
    Customization::SelectedWheel = run.Wheel();
    ContinueCareerLevel();
    return true;
  }
  // A run picked on the map, whose car is being chosen in the garage, waits for its start.
  if (Career::Data && !ShowGarageFirst) {
    Log::Info("delete career data");
    Career::DeleteData();
  }
  UserManager::SetLoginAllowed(true);
  return false;
}

void HomeManager::ContinueCareerLevel() {
  Career::Data->ChangeCurrentRace(Career::Data->CurrentRaceIndex());
  if (!LoadingScreen::IsShowing()) LoadingScreen::Load();
  // Returns at once; the race starts later, from the routine, behind the loading screen.
  StartRoutine(ResumeCareerRace());
}

engine::Routine HomeManager::ResumeCareerRace() {
  // Even when the player is already logged in, three frames pass before the race: two here and one
  // after the wait.
  co_await engine::Frames(2);
  co_await WaitForLogin();
  co_await engine::NextFrame();
  GameManager::StartGame();
}

engine::Routine HomeManager::WaitForLogin() {
  float waited = 0;
  // With no login under way the loop ends after 6 real seconds. One that begins at second 5 holds
  // it past the limit until LoginInProgress turns false.
  while ((!UserManager::IsLoggedIn() && waited < maxLoginWaitTime) || UserManager::LoginInProgress()) {
    co_await engine::NextFrame();
    waited += engine::Time::RealDelta();
  }
}
