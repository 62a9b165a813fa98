/*
 * Runs a time trial from the server's target time to the stored stars. StartGame waits for the
 * login, FetchTargets asks for the base time, and LoadLevel turns it into three targets before the
 * scene loads. During the race Update counts the missed targets in failedTargets, from which the
 * stars, the finish position and the displayed target are derived. Conclude keeps the stars of a
 * successful run in the static Data, which is loaded on first need and shared by all managers.
 */
#include "modes/time_trial/time_trial_manager.h"

#include "economy/upgrades/upgrade_car.h"
#include "engine/content/schema.h"
#include "engine/scene/scenes.h"
#include "modes/common/best_results_file.h"
#include "race/game_manager.h"
#include "race/hud/play_gui.h"
#include "race/launcher/championship_loader.h"
#include "server/api.h"
#include "shell/popups/loading_screen.h"
#include "vehicle/car_controller.h"

using engine::Log;
using Track = TimeTrialManager::TimeTrialDataLevel;

ENGINE_ASSET(TimeTrialDescriptor);
SAVE_FILE(TimeTrialManager::TimeTrialData);

namespace {

constexpr BestResultsFile kFile{"TimeTrial.dat", "Time trial"};

std::vector<Track>& Tracks() {
  // Loads on first use, so the static functions work before a manager exists.
  if (!TimeTrialManager::Data) TimeTrialManager::LoadTimeTrialData();
  return TimeTrialManager::Data->levels;
}

Track* Find(const std::string& trackName) {
  // The pointer goes into the vector itself, so it is valid only until a track is added.
  const auto track = std::ranges::find(Tracks(), trackName, &Track::trackName);
  return track == Tracks().end() ? nullptr : &*track;
}

}  // namespace

void TimeTrialDescriptor::Describe(engine::Schema<TimeTrialDescriptor>& schema) {
  schema.Optional("timeProviders", &TimeTrialDescriptor::timeProviders)
      .Optional("goldOffset", &TimeTrialDescriptor::goldOffset)
      .Optional("silverOffset", &TimeTrialDescriptor::silverOffset)
      .Optional("bronzeOffset", &TimeTrialDescriptor::bronzeOffset);
}

void TimeTrialDescriptor::OnLoaded() {
  // Update walks the targets in order and waits at the first one not yet missed, so a later target
  // must not come earlier than the one before it. Equal offsets pass.
  if (goldOffset > silverOffset || silverOffset > bronzeOffset) throw engine::Error("the offsets must ascend");
}

std::shared_ptr<TimeTrialManager> TimeTrialDescriptor::CreateManager(int section) const {
  return std::make_shared<TimeTrialManager>(*this, section);
}

float TimeTrialDescriptor::GetTargetTime(int position, float baseTime) const {
  const float offsets[] = {goldOffset, silverOffset, bronzeOffset};
  // With the default offsets and a base time of 60 the targets are 60, 63 and 66.
  if (engine::HasIndex(offsets, position)) return baseTime + offsets[position];
  Log::Error("Position: {} is not handled!", position);
  return 0;
}

void TimeTrialManager::LoadTimeTrialData() { kFile.Load(Data); }
void TimeTrialManager::SaveTimeTrialData() { kFile.Save(Data); }

int TimeTrialManager::GetLevelStars(const std::string& trackName) {
  const Track* track = Find(trackName);
  return track ? track->stars : 0;
}

void TimeTrialManager::SetLevelStars(const std::string& trackName, int stars) {
  Track* track = Find(trackName);
  // A new record takes the stars as given; the maximum applies only to an existing one.
  if (!track) return Tracks().push_back({trackName, stars});
  track->stars = std::max(track->stars, stars);
}

TimeTrialManager::TimeTrialManager(const TimeTrialDescriptor& descriptor, int section)
    : OnlineRaceManager({.waitsForLoadingScreen = false,
                         .restartsInCareer = true,
                         .wording = {.startEvent = "ttr_start_{0}",
                                     .endEvent = "ttr_end_{0}",
                                     .startFailure = "Exception while logging Time trial race start: ",
                                     .endFailure = "Exception while logging Time trial race finish: ",
                                     .finished = "Time trial race finished",
                                     .saving = "TimeTrialManager: saving recording",
                                     .uploading = "Uploading time trial race data for Level{0}"}},
                        section),
      descriptor(&descriptor) {
  if (!Data) LoadTimeTrialData();
}

// The callback holds a shared_ptr to the manager, so the manager survives the wait for the login.
// shared_from_this requires that a shared_ptr already owns the object, as CreateManager arranges.
void TimeTrialManager::StartGame() {
  UpdateDifficulty();
  // A career run that resumes with the app gets here before the first login has ended.
  ChampionshipLoader::FetchAfterLogin(
      [self = engine::Ref(this), keepAlive = shared_from_this()] { self->FetchTargets(); });
}

void TimeTrialManager::FetchTargets() {
  const int car = CarController::CarID();
  const API::GetTimeTrialRequest request{.level = TrackID(),
                                         .version = currentMapVersion,
                                         .category = GameManager::SelectedDifficulty,
                                         .car = car,
                                         .engine = UpgradeCar::GetEngineLevel(car),
                                         .control = UpgradeCar::GetControlLevel(car)};
  // The reply comes later, so this callback keeps the manager alive as well.
  API::Instance->GetTimeTrial(request).Then([this, keepAlive = shared_from_this()](float time) { LoadLevel(time); });
}

void TimeTrialManager::LoadLevel(float baseTime) {
  // NaN and infinity both end the start here, before a target is written or a scene loaded.
  if (!std::isfinite(baseTime)) {
    Log::Error("Cannot get the time trial's target time!");
    return ChampionshipLoader::GiveUp();
  }
  for (int position = 0; position < kTargetCount; ++position) {
    targets[position] = descriptor->GetTargetTime(position, baseTime);
  }
  Log::Info("Time trial target time: {}", baseTime);
  ReportCareerStart();
  LoadingScreen::Load();
  engine::Scenes::Load(LevelBuildIndex());
  ChampionshipLoader::OnGameStarted();
}

void TimeTrialManager::Reset() {
  OnlineRaceManager::Reset();
  // The targets themselves stay, so a race that starts over runs against the same times.
  failedTargets = 0;
  success = false;
}

void TimeTrialManager::SetUpField() {
  ShowTarget();
  play_GUI::Instance->TimeTrialPanel().Show();
}

void TimeTrialManager::ShowTarget() const {
  // Needs failedTargets below 3, since it indexes the array; once the last target is missed,
  // Update calls TimeUp instead.
  play_GUI::Instance->TimeTrialPanel().SetTargetTime(GetStarsForPosition(), FormatTimeMSF(targets[failedTargets]));
}

void TimeTrialManager::Update() {
  // The count is tested before the array is read, which also keeps TimeUp from being called twice
  // in a race. A time equal to the target is a miss: with 60, 63 and 66, reaching 60 leaves two
  // stars and shows 63, and reaching 66 calls TimeUp. One call drops at most one target, so a long
  // frame catches up in the next calls.
  if (raceStarted && !raceEnded && failedTargets < kTargetCount && recordingTime >= targets[failedTargets]) {
    ++failedTargets < kTargetCount ? ShowTarget() : player->TimeUp();
  }
  OnlineRaceManager::Update();
}

int TimeTrialManager::GetFinishPosition() const {
  // No missed target gives 1 and two give 3. The result is 4 without a player, without a finish,
  // or for a finish after all three targets were missed.
  return (player && player->ReachedFinishLine() ? failedTargets : kTargetCount) + 1;
}

void TimeTrialManager::Conclude() {
  success = GetFinishPosition() <= kTargetCount;
  // A failed run leaves both the record and the file untouched.
  if (!success) return;
  SetLevelStars(TrackID(), GetStarsForPosition());
  SaveTimeTrialData();
}

Analytics::Parameters::value_type TimeTrialManager::ReportedResult() const {
  // Counted by the clock, so the value alone does not say that the car finished.
  return {"stars", std::to_string(GetStarsForPosition())};
}
