/*
 * Carries one race from scene load to its result, handing the stages on to the active mode.
 * OnCreate clears what the mode kept from its last race and builds the screens, OnFirstFrame
 * starts the mode's routine, and OnFrame refreshes the gauges before the mode's own update. A
 * finish, a crash or an empty tank is settled in two steps: the first report ends the race through
 * EndGame, and the matching stopped report leads to the result in OnCarStopped. Distance, stars
 * and records all derive from the x position of the car that OnCarCreated hands over.
 */
#include "race/game_manager.h"

#include "economy/counters/effect_earning_controller.h"
#include "economy/counters/shop_gui.h"
#include "engine/content/schema.h"
#include "engine/content/template.h"
#include "engine/scene/scenes.h"
#include "engine/storage/prefs.h"
#include "race/ghost/ghost.h"
#include "race/hud/announcer.h"
#include "race/hud/gauges.h"
#include "race/hud/goals.h"
#include "race/hud/play_gui.h"
#include "race/popups/pause_gui.h"
#include "race/racing_controller.h"
#include "race/result/game_over_gui.h"
#include "race/result/game_play_controller.h"
#include "shell/audio/sound_manager.h"
#include "shell/debug/cheat_controller.h"
#include "shell/debug/dev_screen_log.h"
#include "shell/foundation/helper.h"
#include "shell/foundation/resources_controller_v1.h"
#include "shell/game_controller.h"
#include "shell/popups/share_gui.h"
#include "track/markers/track_markers.h"
#include "vehicle/camera/smooth_follow_2d.h"
#include "vehicle/car_controller.h"

using engine::Log;
using engine::Prefs;
using engine::Time;
using StopType = GameModeManager::StopType;

ENGINE_COMPONENT(GameManager);

namespace {

constexpr float kLowFuel = 40;
// Least seconds between two low-fuel warnings, and between two "full" effects.
constexpr float time_warning_low_fuel_beat = 5;

void CacheEarningIcons() {
  using enum effect_earning::TYPE;
  effect_earning_controller& pool = *effect_earning_controller::Instance;
  pool.CacheItems(COIN, 15, "effect/coins/coin_effect");
  pool.CacheItems(EXP, 5, "effect/exp/exp_effect");
  pool.CacheItems(FUEL, 3, "effect/fuel/fuel_effect");
}

// Takes screens of different types, so each is first turned into a plain component reference.
// Empty references are skipped, and the whole owning object goes, not just the component.
template <class... Screens>
void Remove(const engine::Ref<Screens>&... screens) {
  for (const engine::Ref<engine::Component>& screen : {engine::Ref<engine::Component>(screens)...}) {
    if (!screen) continue;
    screen->Owner().SetActive(false);
    screen->Owner().Destroy();
  }
}

}  // namespace

void GameManager::Describe(engine::Schema<GameManager>& schema) {
  schema.Optional("groundParticles", &GameManager::groundParticles)
      .Optional("is_dead_finish_work", &GameManager::is_dead_finish_work);
}

void GameManager::OnCreate() {
  // Mode() throws without a manager, so this check must stay ahead of all the calls below.
  // Instance is not set on this path.
  if (!ActiveManager()) {
    Log::Error("{} was loaded with no race mode", engine::Scenes::CurrentName());
    Owner().SetActive(false);
    return engine::Scenes::Load("Home");
  }
  // The mode outlives the scene, so its flags and clock may still be those of the previous race
  // until this call.
  Mode().BaseReset();
  Instance = this;
  // Taken before the run, so IsNewRecord keeps comparing with the old record even if a longer
  // distance is stored later.
  bestDistanceBefore = game_play_controller::BestDistance(SelectedLevel());
  Prefs::SetInt("ShownGrats" + engine::Scenes::CurrentName(), 1);

  const auto display = play_GUI::load();
  // The mode gets its turn between the loading of the play screen and its init; OnLevelInitialized
  // waits until the screen and the icon pools are ready.
  Mode().OnInitPlay();
  dev_screen_log::load();
  Remove(game_over_GUI::Instance);
  display->init();
  CacheEarningIcons();
  Mode().OnLevelInitialized();
  if (!Announcer::Instance) engine::Instantiate("wenz/prefab/racing/Announcer");
}

void GameManager::OnFirstFrame() {
  resources_controller_v1::load_prefab_CLONE("racing/StartPoint", helper::GUI()->Parent(), true);
  Mode().InitFinishFlag();
  SoundManager::Instance->mainMusic->Stop();
  SoundManager::Instance->play_level_music();
  StartRoutine(Mode().Start());
}

void GameManager::OnFrame() {
  if (const auto display = play_GUI::Instance) {
    ShowDistance();
    WarnOfLowFuel();
    if (player && CarController::Instance) display->SpeedGauge()->set_needle(CarController::Instance->RPM_percent());
  }
  // The copied pointer keeps the mode alive through its own update, even if that update changes
  // the active mode.
  if (const std::shared_ptr manager = ActiveManager()) manager->BaseUpdate();
}

// The overlay canvas outlives the level, so the race takes its screens off it.
void GameManager::OnDisable() {
  Remove(play_GUI::Instance, pause_GUI::Instance, dev_screen_log::Instance, game_over_GUI::Instance,
         goal_remaining_obj::Instance);
  if (!share_GUI::Instance) return;
  Remove(share_GUI::Root()->GetInTree<goals_obj>());
  // Only the component is destroyed here, because it sits on the share screen's own object, which
  // stays.
  if (const auto counters = share_GUI::Instance->Get<shop_GUI>()) counters->DestroyComponent();
}

void GameManager::ShowDistance() const {
  // Rounds down, so 12.9 shows as "12m".
  play_GUI::Instance->SetDistance(RaceStarted() ? engine::Format("{0}m", engine::FloorToInt(CarX())) : "---");
  if (!RaceStarted() && ActiveGameMode() == GameMode::DeferredRace) play_GUI::Instance->ShowTime();
}

void GameManager::WarnOfLowFuel() {
  if (RaceEnded() || is_dead_finish_work || totalFuel >= kLowFuel || Time::Scale() == 0) return;
  // The mark starts at 0, so no warning comes before game time has passed 5 seconds.
  if (Time::Game() - time_low_fuel_mark <= time_warning_low_fuel_beat) return;
  time_low_fuel_mark = Time::Game();
  play_GUI::Instance->effect_fuel_work(true);
}

// The needle takes a share of the tank: 40 units give 0.4. It is set even when nothing was
// drained, so a refill shows up here too.
void GameManager::UpdateFuelGauge() {
  if (!CheatController::InfiniteFuel && CarController::Instance) totalFuel -= CarController::Instance->FuelUsage();
  if (play_GUI::Instance) play_GUI::Instance->FuelGauge()->set_needle(totalFuel / kFullTank);
}

// Spreads the amount over 30 small steps, so drains and other refills can fall in between. With 40
// in the tank, fuel_need gives 70, or about 2.33 a step; without drains the 26th step passes 100
// and is cut back to it. That overshoot is what sets off the "full" effect, since reaching exactly
// 100 does not count.
engine::Routine GameManager::Refill(float amount) {
  constexpr float time_duration = 0.2f;
  constexpr int step = 30;
  for (int i = 0; i < step; ++i) {
    co_await engine::Seconds(time_duration / step);
    totalFuel += amount / step;
    if (totalFuel <= kFullTank) continue;
    totalFuel = kFullTank;
    // The loop goes on after the tank is full, so later steps make up for drains meanwhile; this
    // check keeps them from repeating the effect. The mark is static and so is shared by
    // overlapping refills.
    if (Time::Game() - last_time_full <= time_warning_low_fuel_beat) continue;
    last_time_full = Time::Game();
    if (play_GUI::Instance) play_GUI::Instance->effect_fuel_work(false);
  }
}

void GameManager::ResetCar() {
  CarController::Instance->Respawn();
  totalFuel = kFullTank;
}

void GameManager::RestartLevel() { racing_controller::Replay(); }

int GameManager::StarsByDistance() const {
  // Counts the track-end markers from id 0 and stops at the first one still ahead. With markers at
  // 300, 600 and 900, a car at 650 has 2 stars, and one at exactly 900 has 3.
  int stars = 0;
  while (stars < 3 && CarX() >= AdventureTrackEnd::GetByID(stars)->Position().x) ++stars;
  return stars;
}

void GameManager::OnCarCreated(const engine::Ref<GhostRecorder>& recorder) {
  // Until this is set CarX gives 0, so it comes before the mode's call, which may already ask for
  // distances.
  player = &CarController::Instance->Owner();
  Mode().OnCarCreated(recorder);
}

void GameManager::OnFinishLineReached(const Player& racer) {
  // An opponent's finish is only logged; the race goes on for the player.
  if (!racer.IsLocalPlayer()) return Log::Info("GameManager: opponent finished: {}", racer.DisplayName());
  Log::Info("GameManager: player finished");
  if (SmoothFollow2D::Instance) SmoothFollow2D::Instance->SetFreeze(true);
  EndGame();
}

void GameManager::OnCarCrashed(const Player&) {
  Log::Info("GameManager: player crashed");
  SoundManager::Instance->play_crash_music();
  EndGame();
}

void GameManager::OnCarFuelEmpty(const Player&) {
  Log::Info("GameManager: player fuel empty");
  EndGame();
}

void GameManager::OnTimeUp(const Player&) {
  Log::Info("GameManager: player time up");
  // No stopped report follows a time-up, so the result is given here and not in OnCarStopped.
  game_controller::Instance->game_over_failed("time up", CarX(), StarsByDistance());
  EndGame();
}

void GameManager::OnCarStoppedAfterFinish(const Player&) {
  Log::Info("GameManager: player stopped (win)");
  OnCarStopped(StopType::Finished);
}

void GameManager::OnCarStoppedAfterCrash(const Player&) {
  Log::Info("GameManager: player stopped (crashed)");
  OnCarStopped(StopType::Crashed);
}

void GameManager::OnCarStoppedAfterFuelEmpty(const Player&) {
  Log::Info("GameManager: player stopped (fuel empty)");
  OnCarStopped(StopType::FuelEmpty);
}

void GameManager::OnCarStopped(StopType type) {
  // The mode decides first: on false nothing below happens, and the result waits until the stop is
  // reported again.
  if (!Mode().BeforeCarStopped(type)) return;
  // A trial drive still gets its result screen, but stores no stars and skips the mode's
  // AfterCarStopped.
  const bool onlyTrying = ActiveOverlay() == GameModeOverlay::TryVehicle;
  const int stars = StarsByDistance();
  if (type == StopType::Finished) {
    game_controller::Instance->game_over_success(CarX(), stars);
    if (ActiveGameMode() == GameMode::Adventure && !onlyTrying) {
      SetLevelStars(SelectedLevel(), stars);
      Prefs::SetInt("is_fist_time_win WIN", 1);
    }
  } else {
    game_controller::Instance->game_over_failed(type == StopType::Crashed ? "driver down" : "out of fuel", CarX(),
                                                stars);
  }
  if (!onlyTrying) {
    Log::Info("GameManager: after car stopped");
    Mode().AfterCarStopped();
  }
  Ghost::StopAllReplays();
  // Comes last so that the stars and whatever the mode set in AfterCarStopped are written too.
  Prefs::Save();
}
