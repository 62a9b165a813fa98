/*
 * Keeps the one running career level in Career::Data and mirrors it to a file, so that a closed
 * app can take it up again. StartCareerLevel builds the run from the authored races;
 * ChangeCurrentRace then moves it along, selecting level and race mode and saving. Load puts a
 * stored run through Fault before it is used. Two marks in the preferences, the stars held before
 * and the reward paid, are kept apart from the file, so that the level's end can be repeated
 * without counting twice.
 */
#include "modes/career/career.h"

#include "engine/content/schema.h"
#include "engine/core/enum.h"
#include "engine/core/paths.h"
#include "engine/storage/files.h"
#include "engine/storage/prefs.h"
#include "modes/common/race_modes.h"
#include "modes/common/run_file.h"
#include "modes/last_man_standing/last_man_standing_manager.h"
#include "race/game_manager.h"
#include "shell/persistence/binary_serializer.h"
#include "track/level.h"

using engine::Log;

ENGINE_ASSET(CareerLevelDescriptor);
SAVE_FILE(Career::CareerData);

namespace {

constexpr auto kLastLevelKey = "LastCareerLevel";
constexpr auto kStarsBeforeKey = "CareerRunStarsBefore";
constexpr auto kPaidKey = "CareerRunPaid";
const RunFile kFile{"CareerRaces", "Career run"};

bool IsCareerMode(GameMode mode) {
  return mode == GameMode::DeferredRace || mode == GameMode::TimeTrial || mode == GameMode::LastManStanding;
}

}  // namespace

void Career::Race::Describe(engine::Schema<Race>& schema) {
  schema.Field("level", &Race::level).Optional("trackIndex", &Race::trackIndex).Field("gameMode", &Race::gameMode);
}

std::optional<std::string> Career::CareerRace::LevelIdentifier() const {
  switch (gameMode) {
    case GameMode::LastManStanding:
      return LastManStandingManager::CreateLMSLevelName(levelIndex);
    case GameMode::DeferredRace:
      return GameModeManager::CreateTrackName(levelIndex, section);
    default:
      Log::Error("Unhandled game mode: {}", engine::EnumName(gameMode));
      return std::nullopt;
  }
}

// A place above 0 is what makes HasResult true, so a race given up counts as driven too once it is
// booked with a place. Nothing is saved here.
void Career::CareerRace::SetFinish(int place, bool reachedFinish, float raceTime) {
  finishPlace = place;
  finished = reachedFinish;
  time = raceTime;
}

Career::CareerData::CareerData(int careerIndex, const std::vector<Race>& levelRaces) : currentCareerIndex(careerIndex) {
  for (const Race& race : levelRaces) races.emplace_back(race.GameMode(), race.Level()->Index(), race.TrackIndex());
}

// The index is checked because CurrentRace relies on it: with 3 races, only 0 to 2 pass.
std::optional<std::string> Career::CareerData::Fault() const {
  if (races.empty()) return "it has no races";
  if (!engine::HasIndex(races, currentRaceIndex)) return engine::Format("it has no race {}", currentRaceIndex);
  for (const CareerRace& race : races) {
    if (!IsCareerMode(race.gameMode)) return engine::Format("a race has the mode {}", static_cast<int>(race.gameMode));
  }
  return std::nullopt;
}

void Career::CareerData::ChangeCurrentRace(int index) {
  // Set first, since CurrentRace and UpdateRaceMode below both read it.
  currentRaceIndex = index;
  GameManager::SetSelectedLevel(CurrentRace().levelIndex);
  UpdateRaceMode();
  Career::Save();
}

void Career::CareerData::UpdateRaceMode() const {
  const CareerRace& race = CurrentRace();
  const std::shared_ptr<GameModeManager> manager = SelectRaceMode(race.gameMode, race.section, GameModeOverlay::Career);
  if (manager) manager->UpdateDifficulty();
}

void Career::CareerData::ChangeCar(int newCar, int newPaint, int newWheel) {
  car = newCar;
  paint = newPaint;
  wheel = newWheel;
  Career::Save();
}

void Career::CareerData::Start() {
  started = true;
  Career::Save();
}

std::filesystem::path Career::SavePath() { return kFile.Path(); }
bool Career::SaveFileExists() { return kFile.Exists(); }
int Career::LastCareerLevel() { return engine::Prefs::GetInt(kLastLevelKey); }
void Career::SetLastCareerLevel(int careerIndex) { engine::Prefs::SetInt(kLastLevelKey, careerIndex); }

std::string Career::LevelTitle(int careerIndex, std::string_view difficulty) {
  // Easy has no title of its own: index 0 on "easy" gives "Level 1 - Normal mode".
  const char* mode = difficulty == "hard" ? "Hard mode" : difficulty == "insane" ? "Insane mode" : "Normal mode";
  return engine::Format("Level {0} - {1}", careerIndex + 1, mode);
}

void Career::StartCareerLevel(int careerIndex, const std::vector<Race>& races) {
  // Written before the new run is, so that no mark left by a run before can stand for this one.
  engine::Prefs::Delete(kStarsBeforeKey);
  engine::Prefs::Delete(kPaidKey);
  engine::Prefs::Save();
  // Replaces any run before it in memory; the file follows with the save in ChangeCurrentRace,
  // which needs at least one race.
  Data.emplace(careerIndex, races);
  Data->ChangeCurrentRace(0);
}

std::optional<int> Career::StarsBeforeResult() {
  if (!engine::Prefs::Has(kStarsBeforeKey)) return std::nullopt;
  return engine::Prefs::GetInt(kStarsBeforeKey);
}

void Career::SetStarsBeforeResult(int stars) { engine::Prefs::SetInt(kStarsBeforeKey, stars); }
bool Career::ResultPaid() { return engine::Prefs::GetInt(kPaidKey) == 1; }
// Only sets the mark; the caller must save the preferences, together with the wallet.
void Career::SetResultPaid() { engine::Prefs::SetInt(kPaidKey, 1); }

void Career::Save() { kFile.Save(Data); }

void Career::Load() {
  // A run refused by Fault leaves Data empty. Otherwise the index is known to be good, and a
  // result moves the run on: of 3 races, a result at index 0 resumes at 1, while one at index 2
  // stays.
  kFile.Load(Data, [](const CareerData& run) { return run.Fault(); });
  // Closed on a race's result, the run keeps it and goes on.
  if (Data && Data->CurrentRace().HasResult() && !Data->IsLastRace()) Data->ChangeCurrentRace(Data->NextRaceIndex());
}

void Career::DeleteData() {
  Log::Info("Career: delete data");
  Data.reset();
  // With Data empty this removes the file. It comes before the marks go, as a file left without
  // them would be booked and paid again.
  Save();
  engine::Prefs::Delete(kStarsBeforeKey);
  engine::Prefs::Delete(kPaidKey);
}

void CareerLevelDescriptor::Describe(engine::Schema<CareerLevelDescriptor>& schema) {
  schema.Field("careerIndex", &CareerLevelDescriptor::careerIndex).Field("races", &CareerLevelDescriptor::races);
}

void CareerLevelDescriptor::OnLoaded() {
  // Lets StartCareerLevel and SelectLevel take race 0 of an authored level without asking.
  if (races.empty()) throw engine::Error("career level {} has no races", careerIndex);
  for (const Career::Race& race : races) {
    if (!IsCareerMode(race.GameMode()))
      throw engine::Error("a career race is a deferred race, a time trial or a flag race");
  }
}
