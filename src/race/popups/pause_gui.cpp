/*
 * Runs the pause popup and the ways out of it: resume, retry, or leave for the home screen. Each
 * time it is enabled it chooses its buttons by whether a quick tour is on, and silences the car's
 * engine, which `Resume` starts again. The exits also clean up the mode that the race belonged to,
 * so that a career or tour which was given up does not stay saved.
 */
#include "race/popups/pause_gui.h"

#include "ads/ad_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/content/schema.h"
#include "modes/career/career.h"
#include "modes/quick_tour/quick_tour.h"
#include "race/game_manager.h"
#include "race/hud/play_gui.h"
#include "race/racing_controller.h"
#include "server/analytics.h"
#include "shell/foundation/resources_controller_v1.h"
#include "vehicle/car_controller.h"

ENGINE_COMPONENT(pause_GUI);

namespace {

// Null when there is no car, so callers test the result before they use it.
engine::Ref<engine::AudioSource> EngineSound() {
  return CarController::Instance ? CarController::Instance->EngineSoundS : nullptr;
}

}  // namespace

void pause_GUI::Describe(engine::Schema<pause_GUI>& schema) {
  schema.Inherit<popup_core>()
      .Field("leaveQuickTourPopup", &pause_GUI::leaveQuickTourPopup)
      .Field("homeButton", &pause_GUI::homeButton)
      .Field("leaveButton", &pause_GUI::leaveButton)
      .Field("retryButton", &pause_GUI::retryButton)
      .Field("retryVideoButton", &pause_GUI::retryVideoButton)
      .Action("Resume", &pause_GUI::Resume)
      .Action("Retry", &pause_GUI::Retry)
      .Action("Exit", &pause_GUI::Exit)
      .Action("LeaveQuickTour", &pause_GUI::LeaveQuickTour)
      .Action("FinishQuickTour", &pause_GUI::FinishQuickTour)
      .Action("RetryWithVideo", &pause_GUI::RetryWithVideo);
}

void pause_GUI::Pausing() {
  resources_controller_v1::load_prefab_CLONE("popup/pause_GUI", play_GUI::Canvas_play(), false);
  // `Instance` is assigned in `OnCreate`, so the copy must have been created by the time this
  // runs.
  Instance->Show(true);
}

void pause_GUI::OnCreate() {
  Instance = this;
  leaveQuickTourPopup->SetActive(false);
}

void pause_GUI::OnEnable() {
  // This override replaces the base's version, so the base's own work on enabling has to be called
  // for.
  StoppingPopup::OnEnable();
  const bool onTour = GameManager::ActiveOverlay() == GameModeOverlay::QuickTour;
  homeButton->SetActive(!onTour);
  retryButton->SetActive(!onTour);
  leaveButton->SetActive(onTour);
  // On a tour a retry costs a continue and a video, so the button needs both at hand.
  // `QuickTour::Data` may be empty and is tested before it is read.
  const bool continues = QuickTour::Data && QuickTour::Data->continuesLeft > 0;
  retryVideoButton->SetActive(onTour && continues && AdManager::VideoReady());
  if (const auto sound = EngineSound()) sound->Stop();
}

void pause_GUI::Resume(bool is_out_side) {
  engine::Time::SetScale(1);
  is_out_side ? close_out_side() : close();
  // Starts the engine sound only if it is silent, so that one already playing is not started over.
  if (const auto sound = EngineSound(); sound && !sound->IsPlaying()) sound->Play();
}

void pause_GUI::Retry() {
  close();
  GameManager::Instance->RestartLevel();
}

void pause_GUI::FinishQuickTour() {
  // The index counts from 0 and the logged level from 1: index 2 is logged as "3". This comes
  // before the tour's data is deleted.
  Analytics::Log("quicktour_leave", "level", std::to_string(QuickTour::CurrentLevelIndex + 1));
  QuickTour::DeleteData();
  Exit();
}

void pause_GUI::RetryWithVideo() {
  if (!AdManager::VideoReady()) return;
  // The continue is spent in the reward callback, not on the press, so asking for a video costs
  // nothing by itself.
  AdManager::Instance->ShowRewarded(this, [this](int) {
    // Checked again because the tour's data may have changed while the video ran.
    if (!QuickTour::Data || QuickTour::Data->continuesLeft <= 0) return;
    --QuickTour::Data->continuesLeft;
    // Saved before the restart, so the spent continue is on record when the race begins again.
    QuickTour::Save();
    Retry();
  });
}

void pause_GUI::Exit() {
  if (GameManager::ActiveOverlay() == GameModeOverlay::TryVehicle) GameManager::PopRaceMode();
  // Reads the overlay afresh after the pop above, so a career that lay beneath a try-out is
  // deleted too.
  if (GameManager::ActiveOverlay() == GameModeOverlay::Career) Career::DeleteData();
  racing_controller::Home();
}
