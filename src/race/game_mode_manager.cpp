/*
 * Keeps the race clock and the started and ended flags that the modes share, and turns times into
 * text. BaseReset and BaseUpdate wrap each mode's own Reset and Update, so the shared state is
 * settled before the mode's code runs.
 */
#include "race/game_mode_manager.h"

#include "engine/scene/scenes.h"
#include "race/game_manager.h"
#include "race/ghost/ghost_manager.h"
#include "race/ghost/ghost_recorder.h"
#include "vehicle/car_controller.h"

using engine::Duration;
using engine::Format;

Duration GameModeManager::SecondsToTimeSpan(float seconds) {
  constexpr float kLongest = 2e9f;
  // Written as a negation so that NaN, which fails every comparison, is turned away too.
  if (!(std::abs(seconds) < kLongest)) return {};
  // Rounding down keeps the fraction positive: -1.25 splits into -2 and 0.75, giving -2000 + 750 =
  // -1250 milliseconds.
  const float whole = std::floor(seconds);
  const int64_t milliseconds = static_cast<int64_t>(whole) * 1000 + static_cast<int>((seconds - whole) * 1000);
  return Duration(milliseconds * (Duration::kTicksPerSecond / 1000));
}

std::string GameModeManager::FormatTimeMSF(Duration time) {
  // Takes the size of the time, so a negative one prints without its sign.
  const Duration span = std::max(time, -time);
  return Format("{:02}:{:02}:{:02}", span.Minutes(), span.Seconds(), span.Milliseconds() / 10);
}

std::string GameModeManager::FormatTimeHMS(Duration time) {
  const Duration span = std::max(time, -time);
  return Format("{:02}:{:02}:{:02}", span.Hours(), span.Minutes(), span.Seconds());
}

std::string GameModeManager::FormatTimeDHMS(Duration time) {
  return (time.Days() == 1 ? "1 day, " : Format("{} days, ", time.Days())) + FormatTimeHMS(time);
}

void GameModeManager::BaseUpdate() {
  if (raceStarted && !raceEnded) recordingTime += engine::Time::Delta();
  Update();
}

void GameModeManager::BaseReset() {
  raceStarted = raceEnded = false;
  recordingTime = 0;
  // The recorder is still that of the previous car; TakeCar brings in the next one.
  if (activeRecorder) activeRecorder->StopRecording();
  Reset();
}

std::string GameModeManager::RecordingNameForLevel() const {
  return GetRecordingNameForLevel(engine::Scenes::CurrentName());
}

void GameModeManager::UpdateDifficulty() { GameManager::SelectedDifficulty = "normal"; }

engine::Routine GameModeManager::Start() { co_await engine::NextFrame(); }

void GameModeManager::DisableMovement() { CarController::Instance->FreezeMovementX(); }

void GameModeManager::TakeCar(const engine::Ref<GhostRecorder>& recorder) {
  activeRecorder = recorder;
  player = CarController::Instance;
  playerTransform = &player->Owner();
}

void GameModeManager::CreateBestRunGhost() { GhostManager::Instance->CreateGhost(RecordingNameForLevel(), true); }
