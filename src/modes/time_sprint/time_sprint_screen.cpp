/*
 * Keeps the best result of each sprint in one static record and sets up the race for a sprint
 * picked from the list. The record is loaded on first need by the page, by a finished race or by a
 * difficulty query; GetLevel and Save work only with what is already loaded. SelectLevel leaves
 * the chosen sprint in SelectedLevelData, from which the current difficulty and game name are
 * read. OnLevelFinished merges the result and saves it, and the stars it stores raise the
 * difficulty of the next attempt.
 */
#include "modes/time_sprint/time_sprint_screen.h"

#include "economy/skins/customization.h"
#include "engine/content/schema.h"
#include "engine/core/paths.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "modes/common/best_run.h"
#include "modes/time_sprint/time_sprint_level_descriptor.h"
#include "modes/time_trial/time_trial_manager.h"
#include "race/game_manager.h"
#include "shell/garage/vehicle_selector.h"
#include "shell/home/home_manager.h"
#include "shell/persistence/binary_serializer.h"
#include "track/level.h"

using engine::Log;

ENGINE_COMPONENT(TimeSprintScreen);
SAVE_FILE(TimeSprintScreen::TimeSprintData);

namespace {

std::filesystem::path SavePath() { return engine::Paths::Data() / "TimeSprint.dat"; }

}  // namespace

void TimeSprintScreen::Describe(engine::Schema<TimeSprintScreen>& schema) {
  schema.Field("scroll", &TimeSprintScreen::scroll)
      .Field("lockedMessageObject", &TimeSprintScreen::lockedMessageObject)
      .Field("lockedMessageText", &TimeSprintScreen::lockedMessageText)
      .Action("OnScrollPositionChange", &TimeSprintScreen::OnScrollPositionChange);
}

// A missing file and one of another version both begin an empty record that is written at once, so
// raising the version discards all stored results.
void TimeSprintScreen::Load() {
  try {
    if (!engine::FileExists(SavePath())) return CreateNewData();
    std::optional<TimeSprintData> stored = BinarySerializer::Deserialize<TimeSprintData>(SavePath());
    // Thrown so that an unreadable file takes the catch path, which leaves it on disk, and is not
    // overwritten at once like an outdated one.
    if (!stored) throw engine::Error("the file holds no record");
    if (stored->version != version) return CreateNewData();
    Data = std::move(stored);
  } catch (const std::exception& error) {
    Log::Error("Time sprint can not be loaded! {}", error.what());
    // A record to go on with, so that a finish is never paid and then dropped; the next save replaces the file.
    if (!Data) Data.emplace();
  }
}

void TimeSprintScreen::Save() {
  try {
    // Without a record nothing is written, so an existing file is left alone. After a failed write
    // the record stays in memory for the next save to try again.
    if (Data) BinarySerializer::Serialize(*Data, SavePath());
  } catch (const std::exception& error) {
    Log::Error("Time sprint can not be saved! {}", error.what());
  }
}

void TimeSprintScreen::CreateNewData() {
  Data.emplace();
  Save();
}

// The pointer leads into the levels vector, so it must not be kept across a push_back or a new
// load. Null means either no record or no entry for this sprint.
TimeSprintScreen::TimeSprintLevel* TimeSprintScreen::GetLevel(int gameIndex) {
  if (!Data) return nullptr;
  const auto entry = std::ranges::find(Data->levels, gameIndex, &TimeSprintLevel::gameIndex);
  return entry == Data->levels.end() ? nullptr : &*entry;
}

void TimeSprintScreen::OnLevelFinished(int gameIndex, bool finished, int finishPlace, float time, int car, int paint,
                                       int wheel) {
  Log::Info("Time sprint level finished. index: {0}, finished: {1}, place: {2}, time: {3}", gameIndex, finished,
            finishPlace, time);
  if (!Data) Load();
  if (TimeSprintLevel* entry = GetLevel(gameIndex)) {
    bool changed = false;
    if (entry->stars < 0) entry->stars = 0, changed = true;
    if (finished) {
      // Stars and time are improved separately, so they may come from different runs. With 2 stars
      // stored, place 1 gives 4 - 1 = 3 and is kept, while place 3 gives 1 and is not.
      if (const int stars = StarsForPlace(finishPlace); stars > entry->stars) entry->stars = stars, changed = true;
      // KeepIn gets the finished flag as it was before this run; the flag is set only afterwards.
      if (BestRun{finished, time, car, paint, wheel}.KeepIn(*entry, entry->finished)) {
        entry->finished = true;
        changed = true;
      }
    }
    if (!changed) return;
  } else if (finished) {
    // A sprint gets its entry with its first finish; an unfinished first race adds none. The
    // values are matched to TimeSprintLevel's fields by position, so reordering those fields means
    // reordering this list.
    Data->levels.push_back({gameIndex, StarsForPlace(finishPlace), true, time, car, paint, wheel});
  }
  Save();
}

std::string TimeSprintScreen::GetDifficulty(int gameIndex) {
  const int car = VehicleSelector::SelectedCarIngame;
  if (car == -1) return "normal";
  if (!Data) Load();
  const TimeSprintLevel* entry = GetLevel(gameIndex);
  const int stars = entry ? std::max(0, entry->stars) : 0;
  // Rows are stars, columns the car's tier. A tier 0 car with no stars gets "easy"; a tier 2 car
  // with 1 star gets "insane". Three stars share the row of two, and a tier beyond the table gives
  // "normal".
  static constexpr const char* kByTier[3][3] = {
      {"easy", "normal", "hard"}, {"normal", "hard", "insane"}, {"hard", "insane", "insane"}};
  const auto& cars = Customization::Cars();
  if (car < 0 || car >= engine::Count(cars)) return "normal";
  const int tier = static_cast<int>(cars[car].tier);
  return tier < 3 ? kByTier[std::min(stars, 2)][tier] : "normal";
}

std::string TimeSprintScreen::GetCurrentDifficulty() {
  return SelectedLevelData ? GetDifficulty(SelectedLevelData->GameIndex()) : "normal";
}

// The version is part of the name: sprint 4 at version 1 is "TimeSprint-4-1". Raising it therefore
// changes the names along with starting a new record.
std::string TimeSprintScreen::GetGameName(const TimeSprintLevelDescriptor& descriptor) {
  return GetGameName(descriptor.GameIndex(), version);
}

std::string TimeSprintScreen::GetCurrentGameName() {
  return SelectedLevelData ? GetGameName(*SelectedLevelData) : std::string();
}

void TimeSprintScreen::OnEnable() {
  Instance = this;
  if (!Data) Load();
  // The position is static, so the list reopens where it was last left.
  scroll->SetVerticalPosition(ScrollPosition);
}

void TimeSprintScreen::SelectLevel(const engine::Ref<TimeSprintLevelDescriptor>& descriptor, bool isUnlocked) {
  if (!isUnlocked) {
    lockedMessageText->SetText("Unlock this level in adventure!");
    lockedMessageObject->SetActive(true);
    return;
  }
  GameManager::SetSelectedLevel(descriptor->Level()->Index());
  HomeManager::Instance->OpenGarage(true);
  const auto trial = GameModeDescriptor::Load(GameMode::TimeTrial);
  const auto manager = trial.As<TimeTrialDescriptor>()->CreateManager(descriptor->Section());
  // Set before the manager updates its difficulty, because GetCurrentDifficulty answers "normal"
  // while no sprint is selected. The race itself runs as a time trial on the sprint's section,
  // with the overlay marking it as a sprint.
  SelectedLevelData = descriptor;
  GameManager::ChangeRaceMode(trial, manager, GameModeOverlay::TimeSprint);
  manager->UpdateDifficulty();
  HomeManager::Instance->OpenGarage(true);
}
