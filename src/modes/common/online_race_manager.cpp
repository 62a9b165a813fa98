/*
 * Drives a race from its countdown to the upload of its run. OnCarCreated takes the car, lets the
 * mode set up its field and starts CountDown, which sets raceStarted and releases the car; until
 * then FinishConditionsMet refuses every position. Once the race is over, OnGameEnded has the mode
 * rank it and reports it, while AfterCarStopped ends the recording and sends it. Counts gates
 * recording, end report and upload alike, so a try-out that does not count leaves none of them.
 * What differs between modes comes in through rules and the virtual methods.
 */
#include "modes/common/online_race_manager.h"

#include "economy/skins/customization.h"
#include "economy/wallet/money_handler.h"
#include "modes/career/career.h"
#include "modes/career/career_screen.h"
#include "modes/quick_tour/quick_tour.h"
#include "modes/time_sprint/time_sprint_screen.h"
#include "platform/device.h"
#include "race/game_manager.h"
#include "race/ghost/ghost.h"
#include "race/ghost/ghost_recorder.h"
#include "race/hud/play_gui.h"
#include "race/result/game_play_controller.h"
#include "server/api.h"
#include "server/user_manager.h"
#include "shell/popups/loading_screen.h"
#include "track/level.h"
#include "track/markers/track_markers.h"
#include "vehicle/car_controller.h"

using engine::Format;
using engine::Log;

namespace {

// A car with a higher ID is uploaded only where the rules set uploadsEveryCar.
constexpr int kLastUploadedCar = 14;
constexpr int kDisplayWaitFrames = 3;

// A report that fails must not hold up the race.
template <class Send>
void Report(std::string_view failure, Send send) {
  // The send runs inside the try, so building the event's parameters is covered as well as logging
  // it.
  try {
    send();
  } catch (const std::exception& error) {
    Log::Error("{}{}", failure, error.what());
  }
}

// Does nothing without a display, so that the countdown can run its course unseen.
void ShowCount(std::string text = {}) {
  if (play_GUI::Instance) play_GUI::Instance->ShowStartTime(std::move(text));
}

}  // namespace

int OnlineRaceManager::LevelBuildIndex() { return Level::GetCareerLevel(GameManager::SelectedLevel())->BuildIndex(); }

void OnlineRaceManager::ReportCareerStart() {
  if (GameManager::ActiveOverlay() != GameModeOverlay::Career || !Career::Data) return;
  Analytics::Log(Format("Career_{0}_start", Career::Data->CurrentCareerIndex()),
                 {{"difficulty", GameManager::SelectedDifficulty}, {"car", std::to_string(CarController::CarID())}});
}

std::string OnlineRaceManager::TrackID() const { return CreateTrackName(GameManager::SelectedLevel(), section); }

// Only the upload uses a sprint's own name; the analytics events keep the TrackID under every
// overlay.
std::string OnlineRaceManager::UploadID() const {
  return GameManager::ActiveOverlay() == GameModeOverlay::TimeSprint ? TimeSprintScreen::GetCurrentGameName()
                                                                     : TrackID();
}

void OnlineRaceManager::UpdateDifficulty() {
  // The lambda is called on the spot, so each case can simply return. Its stated return type is
  // needed because some cases give literals and others strings.
  GameManager::SelectedDifficulty = [this]() -> std::string {
    switch (GameManager::ActiveOverlay()) {
      case GameModeOverlay::TryVehicle:
        return "normal";
      case GameModeOverlay::Career:
        return Career::Data ? CareerScreen::GetDifficulty(Career::Data->CurrentCareerIndex()) : "normal";
      case GameModeOverlay::QuickTour:
        return QuickTour::CurrentDifficulty();
      case GameModeOverlay::TimeSprint:
        return TimeSprintScreen::GetCurrentDifficulty();
      default:
        return SingleRaceDifficulty();
    }
  }();
}

// Level 2 still gives "easy"; level 3 is the first to give "normal".
std::string OnlineRaceManager::SingleRaceDifficulty() const { return MoneyHandler::XPLevel() > 2 ? "normal" : "easy"; }

bool OnlineRaceManager::Counts() const {
  return rules.countsTryOuts || GameManager::ActiveOverlay() != GameModeOverlay::TryVehicle;
}

engine::Vec2 OnlineRaceManager::StartPosition() const { return TrackStart::GetByID(section)->Position(); }
void OnlineRaceManager::InitFinishFlag() { finishLine = TrackEnd::GetByID(section)->Position().x; }
void OnlineRaceManager::OnInitPlay() { game_play_controller::ResetData(TrackEnd::GetByID(2)->Position().x); }

void OnlineRaceManager::OnLevelInitialized() {
  if (play_GUI::Instance) play_GUI::Instance->ShowTime();
}

// The order matters: SetUpField may rely on the car that TakeCar has taken, and the field must
// stand before the count begins.
void OnlineRaceManager::OnCarCreated(const engine::Ref<GhostRecorder>& recorder) {
  TakeCar(recorder);
  SetUpField();
  GameManager::Instance->StartRoutine(CountDown());
}

engine::Routine OnlineRaceManager::CountDown() {
  // The routine is suspended for seconds at a time; this reference, held in its frame, keeps the
  // manager alive until the last step even if another mode has become active.
  const auto keepAlive = shared_from_this();
  if (play_GUI::Instance) play_GUI::Instance->SetButtonState(true);
  // Gives the display at most three frames to appear. The countdown then goes on without it, so
  // later uses must still test for null.
  for (int i = 0; i < kDisplayWaitFrames && !play_GUI::Instance; ++i) co_await engine::NextFrame();
  DisableMovement();
  Report(rules.wording.startFailure, [this] { Analytics::Log(Format(rules.wording.startEvent, TrackID())); });

  if (rules.waitsForLoadingScreen) co_await engine::Until([] { return !LoadingScreen::IsShowing(); });
  // A missing display counts as no tutorial, or the wait might never end.
  co_await engine::Until([] { return !play_GUI::Instance || !play_GUI::IsShowingTutorial(); });
  co_await engine::Seconds(0.5f);
  // Shows 3, 2 and 1 for a second each, with a beep.
  for (int count = 3; count > 0; --count) {
    ShowCount(std::to_string(count));
    if (play_GUI::Instance) play_GUI::Instance->PlayBeep0();
    co_await engine::Seconds(1);
  }
  // Set before the car is released, so that the finish line counts from the first moment of
  // movement.
  raceStarted = true;
  ShowCount("GO!");
  EnableMovement();
  // "GO!" stays up while the car is already driving.
  co_await engine::Seconds(1.5f);
  ShowCount();
}

// Recording begins together with the car's release, so the countdown is not part of the run.
void OnlineRaceManager::EnableMovement() {
  player->UnFreezeMovementX();
  if (Counts()) activeRecorder->StartRecording();
}

engine::Routine OnlineRaceManager::Start() {
  co_await engine::EndOfFrame();
  co_await engine::Until([] { return GameManager::RaceStarted(); });
  // Waits first and updates the gauge after, so the first update comes one FuelTime into the race.
  while (!GameManager::RaceEnded()) {
    co_await engine::Seconds(GameManager::FuelTime);
    GameManager::Instance->UpdateFuelGauge();
  }
}

void OnlineRaceManager::Update() {
  if (play_GUI::Instance) play_GUI::Instance->ShowTime(FormatTimeMSF(recordingTime));
}

bool OnlineRaceManager::FinishConditionsMet(const Player& racer) {
  return raceStarted && racer.Position().x >= finishLine;
}

void OnlineRaceManager::OnGameEnded() {
  GameModeManager::OnGameEnded();
  if (!Counts()) return;
  if (rules.wording.finished) Log::Info(rules.wording.finished);
  // Comes before the report, so that ReportedResult can draw on the ranking made here.
  Conclude();
  Report(rules.wording.endFailure, [this] {
    Analytics::Log(Format(rules.wording.endEvent, TrackID()),
                   {{"car", engine::At(Customization::Cars(), CarController::CarID()).displayName},
                    ReportedResult(),
                    {"runtime", FormatTimeMSF(recordingTime)},
                    {"finished", player->ReachedFinishLine() ? "FIN" : "DNF"}});
  });
}

// Also called by OfferRestart, before a restart is offered, so it can run again for a later
// attempt of the same race. Each attempt's recording is stopped, but only the first is uploaded.
void OnlineRaceManager::AfterCarStopped() {
  if (!Counts()) return;
  Log::Info("Car stopped");
  if (activeRecorder && activeRecorder->IsRecording()) {
    activeRecorder->StopRecording();
    // The flag is set before the upload is tried, so a failed upload is not tried again either.
    if (!std::exchange(savedRecording, true)) {
      // Stays false when Upload throws as well as when it declines. OnUploadEnded is then called
      // here; otherwise the server's reply calls it.
      bool sent = false;
      engine::Guarded([&] { sent = Upload(); });
      if (!sent) OnUploadEnded();
    }
  }
  Ghost::StopAllReplays();
}

// Car 14 goes on to the API's own test; car 15 does so only with uploadsEveryCar. An overriding
// mode replaces both conditions.
bool OnlineRaceManager::ShouldUpload(const std::string& id) const {
  return (rules.uploadsEveryCar || CarController::CarID() <= kLastUploadedCar) &&
         API::Instance->ShouldUpload(id, player->ReachedFinishLine(), recordingTime);
}

// Each early return comes before anything is sent, and leaves it to AfterCarStopped to end the
// attempt.
bool OnlineRaceManager::Upload() {
  Log::Info(rules.wording.saving);
  const std::optional<std::string> recording = activeRecorder->ToBinary();
  if (!recording) return false;
  if (!UserManager::UserExists()) {
    Log::Error("User does not exist!");
    return false;
  }
  const std::string id = UploadID();
  Log::Info(rules.wording.uploading, GameManager::SelectedLevel(), id);
  if (!ShouldUpload(id)) return false;

  API::ChampionshipObject::Data run{.platform = platform::Device::PlatformName(),
                                    .finished = player->ReachedFinishLine(),
                                    .car = CarController::CarID(),
                                    .engine = CarController::EngineLevel(),
                                    .control = CarController::ControlLevel(),
                                    .runtime = recordingTime};
  run.SetBytes(*recording);
  // The reply arrives after this method has returned true, so the attempt ends in the callback.
  API::Instance->UpdateChampionship(UserManager::User()->id, id, currentMapVersion, run)
      .Then(this, [this](const auto& /*reply*/) { OnUploadEnded(); });
  return true;
}
