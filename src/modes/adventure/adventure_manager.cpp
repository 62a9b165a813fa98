/*
 * Runs an adventure race, from loading the level to saving its recording. Three flags along the
 * track stand for the stars, and the race ends at the first one not yet earned. Reset clears the
 * state of the last race, InitFinishFlag picks the flag, and Start opens the race, after which
 * Update reports passed flags and counts down the fuel. A crash may be held up by an offer to
 * continue, which leads to Revive or DeclineRevival.
 */
#include "modes/adventure/adventure_manager.h"

#include "engine/content/schema.h"
#include "modes/adventure/adventure_loader.h"
#include "race/game_manager.h"
#include "race/ghost/ghost.h"
#include "race/ghost/ghost_manager.h"
#include "race/ghost/ghost_recorder.h"
#include "race/hud/goals.h"
#include "race/hud/play_gui.h"
#include "race/popups/continue_popup.h"
#include "race/result/game_play_controller.h"
#include "server/analytics.h"
#include "shell/foundation/resources_controller_v1.h"
#include "shell/popups/share_gui.h"
#include "track/level.h"
#include "track/level_change_data.h"
#include "track/markers/track_markers.h"
#include "vehicle/car_controller.h"

using engine::Log;

ENGINE_ASSET(AdventureDescriptor);

namespace {

bool IsTutorial() { return GameManager::SelectedLevel() == Level::kTutorialIndex; }
// Ids count from 0, so star 1 is at Flag(0). The result of GetByID is not checked: the track must
// have the flag.
engine::Object& Flag(int id) { return AdventureTrackEnd::GetByID(id)->Owner(); }

void Report(std::string_view event) {
  Analytics::Log(engine::Format("{}_{}", IsTutorial() ? "level_tutorial" : GameManager::SelectedLevelName(), event));
}

template <class Widget>
Widget& ShowWidget(const std::string& path, bool newCopy) {
  return *resources_controller_v1::load_prefab_CLONE(path, share_GUI::Root(), newCopy)->Get<Widget>();
}

}  // namespace

std::shared_ptr<AdventureManager> AdventureDescriptor::CreateManager() const {
  return std::make_shared<AdventureManager>();
}

void AdventureManager::StartGame() {
  UpdateDifficulty();
  AdventureLoader::Instance->StartGame(Level::GetAdventureLevel(GameManager::SelectedLevel())->BuildIndex());
}

// Adventure levels are all played as "easy", whatever was selected before.
void AdventureManager::UpdateDifficulty() { GameManager::SelectedDifficulty = "easy"; }

void AdventureManager::Reset() {
  nextFlagLogID = 0;
  fuelTimeLeft = GameManager::FuelTime;
  continueSkipped = savedRecording = false;
}

void AdventureManager::OnInitPlay() { game_play_controller::ResetData(Flag(2).Position().x); }

void AdventureManager::OnLevelInitialized() {
  if (play_GUI::Instance) play_GUI::Instance->ShowTime();
}

engine::Vec2 AdventureManager::StartPosition() const { return AdventureTrackStart::Instance->Position(); }

void AdventureManager::InitFinishFlag() {
  const int stars = engine::Clamp(GameManager::GetLevelStars(GameManager::SelectedLevel()), 0, 3);
  // With no stars the goal is star 1 at Flag(0), with two it is star 3 at Flag(2). With all three
  // it stays at 3, but fullMapUnlocked then keeps the race from ending there.
  targetStar = std::min(stars + 1, 3);
  finishLine = Flag(targetStar - 1).Position().x;
  fullMapUnlocked = stars == 3;
}

void AdventureManager::OnCarCreated(const engine::Ref<GhostRecorder>& recorder) {
  TakeCar(recorder);
  CreateBestRunGhost();
  EnableMovement();
}

// Recording starts as the car is let go. Neither pointer is checked, so both must be set by now.
void AdventureManager::EnableMovement() {
  player->UnFreezeMovementX();
  activeRecorder->StartRecording();
}

engine::Routine AdventureManager::Start() {
  co_await engine::EndOfFrame();
  if (IsTutorial()) Log::Info("Tutorial start");
  Report("start");
  // Until this is set, at the end of the first frame, FinishConditionsMet stays false.
  raceStarted = true;
  fuelTimeLeft = GameManager::FuelTime;
  co_await ShowGoals();
}

engine::Routine AdventureManager::ShowGoals() {
  ShowWidget<goals_obj>("effect/goals_effect", true).stars = targetStar;
  // The goals have ten seconds before the display of what remains comes up.
  co_await engine::Seconds(10);
  auto& remaining = ShowWidget<goal_remaining_obj>("effect/goals_remaining_effect", false);
  remaining.player = playerTransform;
  remaining.finishPoint1Star = &Flag(0);
  remaining.finishPoint2Star = &Flag(1);
  remaining.finishPoint3Star = &Flag(2);
}

void AdventureManager::Update() {
  ReportPassedFlag();
  // The time is taken off only while the race runs, as the test of raceEnded comes first. The
  // gauge moves once per FuelTime.
  if (raceEnded || (fuelTimeLeft -= engine::Time::Delta()) >= 0) return;
  fuelTimeLeft = GameManager::FuelTime;
  GameManager::Instance->UpdateFuelGauge();
}

void AdventureManager::ReportPassedFlag() {
  // There is no player before the car is created, and no flag to look up after the last.
  if (!player || nextFlagLogID >= AdventureTrackEnd::FlagCount()) return;
  if (player->Position().x < Flag(nextFlagLogID).Position().x || IsTutorial()) return;
  // The id is raised before it is printed, so Flag(0) is reported as "success_1", and once only.
  // Flags are reported in order, at most one per update.
  const std::string event = engine::Format("Level{0}_success_{1}", GameManager::SelectedLevel(), ++nextFlagLogID);
  Log::Info(event);
  Analytics::Log(event);
}

bool AdventureManager::FinishConditionsMet(const Player& racer) {
  return raceStarted && !fullMapUnlocked && racer.Position().x >= finishLine;
}

void AdventureManager::OnGameEnded() {
  Report(player->ReachedFinishLine() ? "success" : "failed");
  GameModeManager::OnGameEnded();
}

// False holds the stop back while the player decides. An offer needs a crash, a revive booster and
// no earlier refusal in this race.
bool AdventureManager::BeforeCarStopped(StopType type) {
  if (type != StopType::Crashed || continueSkipped || !player->ReviveBooster) return true;
  // The recording is closed before the offer, so it ends at the crash whatever the player chooses.
  AfterCarStopped();
  const auto offer = ContinuePopup::ShowPopup();
  offer->OnContinue = [self = engine::Ref(this)] { self->Revive(); };
  offer->OnClose = [self = engine::Ref(this)] { self->DeclineRevival(); };
  return false;
}

void AdventureManager::Revive() {
  Log::Info("Continue race? Yes");
  GameManager::Instance->ResetCar();
  player->UseReviveBooster();
  player->Repair();
  raceEnded = false;
}

void AdventureManager::DeclineRevival() {
  Log::Info("Continue race? No");
  // Set before the stop is passed on, so that BeforeCarStopped would let it through and not make a
  // second offer.
  continueSkipped = true;
  GameManager::Instance->OnCarStoppedAfterCrash(*player);
}

void AdventureManager::AfterCarStopped() {
  Log::Info("Car stopped");
  // True once the recording has been dealt with, even if it was no record and was not kept. Reset
  // clears it.
  if (savedRecording) return;
  if (activeRecorder && activeRecorder->IsRecording()) {
    activeRecorder->StopRecording();
    // Only a new record is kept, and none from the tutorial.
    if (GameManager::Instance->IsNewRecord() && !IsTutorial()) activeRecorder->SaveRecording(RecordingNameForLevel());
    savedRecording = true;
  }
  Ghost::StopAllReplays();
}

void AdventureManager::ApplyChanges(const LevelChangeData& changes) {
  if (!changes.DeleteAdventureRecords()) return;
  // The recordings are found through the levels' scene names, so one whose level no longer exists
  // stays.
  for (const auto& level : engine::Assets::LoadAll<Level>("Levels")) {
    GhostManager::Instance->Delete(GetRecordingNameForLevel(level->SceneName()));
  }
}
