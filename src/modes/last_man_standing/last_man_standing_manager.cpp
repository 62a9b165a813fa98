/*
 * Runs a race along the x axis that is scored at flags, and keeps the best result of each level in
 * a save file. SetUpField builds the course from the track's nodes, Update advances it while the
 * race runs, and Conclude closes it into the final standings, which Place searches. Reset empties
 * both for the next race. The stored results sit in the static Data, shared by the managers and
 * the level list; they are loaded at first need and written by SaveLastManStandingData.
 */
#include "modes/last_man_standing/last_man_standing_manager.h"

#include "engine/content/schema.h"
#include "modes/common/best_results_file.h"
#include "race/game_manager.h"
#include "race/hud/play_gui.h"
#include "race/launcher/championship_loader.h"
#include "shell/audio/sound_manager.h"
#include "track/markers/track_markers.h"
#include "vehicle/car_controller.h"

using Result = LastManStandingManager::LastManStandingDataLevel;

ENGINE_ASSET(LastManStandingDescriptor);
SAVE_FILE(LastManStandingManager::LastManStandingData);

namespace {

constexpr BestResultsFile kFile{"LastManStanding.dat", "Last man standing"};

std::vector<Result>& Results() {
  // Loads the record at first use; the dereference below counts on the load having filled Data.
  if (!LastManStandingManager::Data) LastManStandingManager::LoadLastManStandingData();
  return LastManStandingManager::Data->levels;
}

// The pointer goes into the vector, so it holds only until an entry is added or Data is reloaded.
Result* Find(const std::string& levelIdentifier) {
  const auto result = std::ranges::find(Results(), levelIdentifier, &Result::levelIdentifier);
  return result == Results().end() ? nullptr : &*result;
}

// A better place wins whatever the time: second in 95 seconds replaces third in 80. On equal
// places a finished run beats an unfinished one, and then the shorter time wins; a tie keeps the
// stored run. A place below 1 in the new run would count as better than first, so
// SetLevelFinishData must turn it away beforehand.
bool Beats(const Result& run, const Result& stored) {
  if (run.finishPlace != stored.finishPlace) return stored.finishPlace <= 0 || run.finishPlace < stored.finishPlace;
  return run.finished && (!stored.finished || run.runTime < stored.runTime);
}

float FlagX(int id) { return LmsTrackNode::GetByID(id)->Position().x; }

}  // namespace

void LastManStandingDescriptor::OnLoaded() {
  if (OpponentCount() > kMostOpponents) throw engine::Error("a flag race has {} opponents at most", kMostOpponents);
}

std::shared_ptr<LastManStandingManager> LastManStandingDescriptor::CreateManager() const {
  return std::make_shared<LastManStandingManager>(*this);
}

void LastManStandingManager::LoadLastManStandingData() { kFile.Load(Data); }
void LastManStandingManager::SaveLastManStandingData() { kFile.Save(Data); }

std::optional<Result> LastManStandingManager::GetLevelFinishData(const std::string& levelIdentifier) {
  const Result* stored = Find(levelIdentifier);
  return stored ? std::optional(*stored) : std::nullopt;
}

void LastManStandingManager::SetLevelFinishData(const std::string& levelIdentifier, int place, float runTime,
                                                bool finished) {
  if (place <= 0) return;
  const Result run{levelIdentifier, place, runTime, finished};
  Result* stored = Find(levelIdentifier);
  if (!stored) return Results().push_back(run);
  if (Beats(run, *stored)) *stored = run;
}

LastManStandingManager::LastManStandingManager(const LastManStandingDescriptor& descriptor)
    : RivalRaceManager(descriptor, 0,
                       {.restartsInCareer = true,
                        .restartsOnTour = true,
                        .wording = {.startEvent = "lms_start_{0}",
                                    .endEvent = "lms_end_{0}",
                                    .startFailure = "Exception while logging Last man standing race start: ",
                                    .endFailure = "Exception while logging last man standing finish: ",
                                    .finished = nullptr,
                                    .saving = "LastManStandingManager: saving recording",
                                    .uploading = "Uploading last man standing data for {1}"}},
                       {.sparesPlayersSpecial = false}) {
  if (!Data) LoadLastManStandingData();
}

// For level 4 this is Level4_lms, the key by which opponents are matched and the best result is
// stored.
std::string LastManStandingManager::TrackID() const { return CreateLMSLevelName(GameManager::SelectedLevel()); }

void LastManStandingManager::StartGame() {
  const wire::GetOpponentsRequest request = MatchOpponents(TrackID());
  ReportCareerStart();
  ChampionshipLoader::StartGame(request, LevelBuildIndex());
}

void LastManStandingManager::Reset() {
  RivalRaceManager::Reset();
  course = {};
  finishPlaces.clear();
}

engine::Vec2 LastManStandingManager::StartPosition() const { return LmsTrackStart::Instance->Position(); }
// The last flag doubles as the finish line, so the track needs at least one node.
void LastManStandingManager::InitFinishFlag() { finishLine = FlagX(LmsTrackNode::NodeCount() - 1); }

void LastManStandingManager::SetUpField() {
  RivalRaceManager::SetUpField();
  std::vector<float> flags;
  // Ids run from 0 without gaps, so a flag's index in the course is its node's id.
  for (int id = 0; id < LmsTrackNode::NodeCount(); ++id) flags.push_back(FlagX(id));
  course = FlagCourse(std::move(flags), PlayersInGame());
  play_GUI::Instance->LastManStandingPanel().Show(LmsTrackNode::NodeCount());
}

// The hub's frame comes before the car's, so the last flag is scored before the car reports its finish.
void LastManStandingManager::Update() {
  if (!raceStarted || raceEnded) return;
  for (const FlagCourse::Arrival& arrival : course.Advance(recordingTime)) {
    // Arrivals of rivals count in the course, but the panel and the sound follow the local player
    // alone.
    if (!arrival.racer->IsLocalPlayer()) continue;
    play_GUI::Instance->LastManStandingPanel().ReachFlag(arrival.flag, arrival.position);
    SoundManager::play_scale(SoundManager::Instance->flag, 1);
  }
}

void LastManStandingManager::Conclude() {
  // The standings must be set before Place() reads them below.
  finishPlaces = course.Close(recordingTime);
  // A run that missed the finish line leaves the stored results alone.
  if (!player->ReachedFinishLine()) return;
  SetLevelFinishData(TrackID(), Place(), recordingTime, true);
  SaveLastManStandingData();
}

// Index in the standings plus 1. Before Conclude the list is empty and this gives 1.
int LastManStandingManager::Place() const {
  const auto own = std::ranges::find_if(finishPlaces, &Player::IsLocalPlayer, &PlayerTracker::Player);
  return static_cast<int>(own - finishPlaces.begin()) + 1;
}
