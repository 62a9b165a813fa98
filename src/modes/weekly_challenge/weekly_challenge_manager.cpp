/*
 * Sets up and runs a race for one weekly challenge on top of the shared rival race logic. Creating
 * the manager also starts a coroutine on the controller that fetches the player's best run,
 * holding the manager only weakly. The challenge's ranking id ties the parts together: it is used
 * to match opponents and to fetch the best run. A separate flag tells the result panel when it
 * need no longer wait for the upload.
 */
#include "modes/weekly_challenge/weekly_challenge_manager.h"

#include "economy/upgrades/upgrade_car.h"
#include "engine/content/schema.h"
#include "modes/weekly_challenge/weekly_challenge.h"
#include "modes/weekly_challenge/weekly_challenge_controller.h"
#include "race/launcher/championship_loader.h"
#include "race/result/game_play_controller.h"
#include "server/analytics.h"
#include "server/api.h"
#include "server/user_manager.h"
#include "shell/game_controller.h"
#include "shell/garage/vehicle_selector.h"
#include "track/markers/track_markers.h"

ENGINE_ASSET(WeeklyChallengeDescriptor);

std::shared_ptr<WeeklyChallengeManager> WeeklyChallengeDescriptor::CreateManager(
    int section, engine::Ref<WeeklyChallenge> challenge) const {
  auto manager = std::make_shared<WeeklyChallengeManager>(*this, section, std::move(challenge));
  // The manager is no object of a scene, so the controller runs its fetch.
  if (const auto& controller = WeeklyChallengeController::Instance) {
    controller->StartRoutine(
        WeeklyChallengeManager::FetchBestRun(manager, controller->GetChallengeUploadID(*manager->Challenge())));
  }
  return manager;
}

// In the initializer list the name inside std::move is the parameter, which hides the member of
// the same name; after the move the parameter must not be used.
WeeklyChallengeManager::WeeklyChallengeManager(const WeeklyChallengeDescriptor& descriptor, int section,
                                               engine::Ref<WeeklyChallenge> challenge)
    : RivalRaceManager(descriptor, section,
                       {.wording = {.startFailure = "Exception while logging Weekly Challenge start: ",
                                    .endFailure = "Exception while logging weekly challenge race finish: ",
                                    .finished = "Weekly challenge race finished",
                                    .saving = "WeeklyChallengeManager: saving recording",
                                    .uploading = "Uploading weekly challenge race data for Level{0}"}},
                       {.dealsOnce = false}),
      challenge(std::move(challenge)) {}

// Static, with a weak pointer, so the routine neither keeps a finished race alive nor touches a
// destroyed manager. The pointer is locked anew after each wait.
engine::Routine WeeklyChallengeManager::FetchBestRun(std::weak_ptr<WeeklyChallengeManager> manager,
                                                     std::string rankingID) {
  co_await engine::NextFrame();
  // Without the server's time the id could be a week off, so it is taken again once the time is known.
  co_await engine::Until([] { return UserManager::IsLoggedIn() && game_controller::TimeInitialized; });
  if (const auto alive = manager.lock()) rankingID = alive->TrackID();
  engine::Log::Info("Get weekly challenge best run");
  const auto request = API::Instance->GetChampionship(UserManager::User()->id, rankingID);
  const std::optional<wire::ChampionshipObject> reply = co_await request;
  // A failed request stores an empty value, which reads the same as having no run. If the manager
  // is gone, the reply is dropped.
  if (const auto alive = manager.lock()) alive->bestRun = reply;
}

// Built anew on each call from the server's time, so it needs a living controller.
std::string WeeklyChallengeManager::TrackID() const {
  return WeeklyChallengeController::Instance->GetChallengeUploadID(*challenge);
}

void WeeklyChallengeManager::StartGame() {
  const wire::GetOpponentsRequest request = MatchOpponents(TrackID());
  ChampionshipLoader::StartWeeklyChallenge(request, LevelBuildIndex());
  const int car = VehicleSelector::SelectedCarIngame;
  Analytics::Log("challenge_started_" + challenge->UniqueID(),
                 {{"car", std::to_string(car)}, {"engine", std::to_string(UpgradeCar::GetEngineLevel(car))}});
}

engine::Vec2 WeeklyChallengeManager::StartPosition() const {
  return WeeklyChallengeTrackStart::GetByID(Section())->Position();
}

void WeeklyChallengeManager::InitFinishFlag() {
  // Only the marker's x counts for the finish.
  finishLine = WeeklyChallengeTrackEnd::GetByID(Section())->Position().x;
}

void WeeklyChallengeManager::OnInitPlay() {
  game_play_controller::ResetData(WeeklyChallengeTrackEnd::GetByID(2)->Position().x);
}

void WeeklyChallengeManager::Reset() {
  RivalRaceManager::Reset();
  // Without this a new run would find the flag of the last one, and its result would not wait for
  // the upload.
  uploadFinished = false;
}

void WeeklyChallengeManager::AfterCarStopped() {
  // The base class goes first, so that the test below sees the recording as it was left by it.
  RivalRaceManager::AfterCarStopped();
  // A run that was never recorded has nothing to send, and the result must not wait for it.
  if (!savedRecording) uploadFinished = true;
}

// The upload window counts only in the Normal update mode: there a run outside it is refused. In
// another mode the window is ignored, but the base class can still say no.
bool WeeklyChallengeManager::ShouldUpload(const std::string& id) const {
  const bool closed =
      API::Instance->ForceUpdateChampionship() == API::UpdateMode::Normal && !challenge->IsInsideUploadTimeFrame();
  return !closed && RivalRaceManager::ShouldUpload(id);
}
