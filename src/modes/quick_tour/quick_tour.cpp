/*
 * Draws, stores and steps through a tour, a short series of races kept in the static Data and in
 * its own file. CreateNewQuickTour picks the races from the pool of an XP level, and SelectLevel
 * makes one of them current, which also sets the race mode. After a race OnCurrentLevelFinished
 * books the result in memory, and Save must follow to keep it. DeleteData ends the tour. Apart
 * from the file, a mark in the preferences tells whether the prize has been paid.
 */
#include "modes/quick_tour/quick_tour.h"

#include <algorithm>
#include <functional>

#include "engine/core/enum.h"
#include "engine/core/paths.h"
#include "engine/core/random.h"
#include "engine/storage/prefs.h"
#include "modes/common/race_modes.h"
#include "modes/common/run_file.h"
#include "modes/common/series_result.h"
#include "modes/last_man_standing/last_man_standing_manager.h"
#include "race/game_manager.h"
#include "shell/persistence/binary_serializer.h"
#include "track/level.h"

using engine::Log;

SAVE_FILE(QuickTour::QuickTourData);

namespace {

const RunFile kFile{"QuickTour", "Quick Tour"};
constexpr auto kPaidKey = "QuickTourPaid";

// Tours differ from one launch to the next, yet a seeded run draws the same ones.
engine::RandomStream& TourRandom() {
  // Seeded once, at the first draw; later tours go on along the same stream.
  static engine::RandomStream random(std::hash<std::string>{}(engine::Random::Guid()));
  return random;
}

void Note(std::string_view line) {
  if (QuickTour::loggingEnabled) Log::Info("{}", line);
}

}  // namespace

std::string QuickTour::QuickTourLevel::LevelIdentifier() const {
  switch (gameMode) {
    case GameMode::LastManStanding:
      return LastManStandingManager::CreateLMSLevelName(level);
    case GameMode::DeferredRace:
      return GameModeManager::CreateTrackName(level, section);
    default:
      Log::Error("Unhandled game mode: {}", engine::EnumName(gameMode));
      return {};
  }
}

bool QuickTour::QuickTourData::IsQuickTourFinished() const {
  // A tour without races counts as finished too.
  return std::ranges::all_of(levels, &QuickTourLevel::finished);
}

int QuickTour::QuickTourData::NextLevelIndex() const {
  const auto next = std::ranges::find(levels, false, &QuickTourLevel::finished);
  // With race 0 finished and race 1 open this gives 1; with all three finished it gives 2, and
  // with no races -1.
  return next == levels.end() ? LevelCount() - 1 : static_cast<int>(next - levels.begin());
}

// Stops at the first open race: finished, open, finished counts as 1.
int QuickTour::QuickTourData::FinishedLevels() const {
  const auto next = std::ranges::find(levels, false, &QuickTourLevel::finished);
  return static_cast<int>(next - levels.begin());
}

void QuickTour::QuickTourData::ChangeCar(int carIndex, int paintIndex, int wheelIndex) {
  car = carIndex;
  paint = paintIndex;
  wheel = wheelIndex;
  // Save writes QuickTour::Data, so this must be called on the tour held there.
  QuickTour::Save();
}

std::filesystem::path QuickTour::SavePath() { return kFile.Path(); }

bool QuickTour::SaveFileExists() { return kFile.Exists(); }

QuickTour::QuickTourLevel* QuickTour::CurrentLevel() {
  if (!Data || CurrentLevelIndex < 0 || CurrentLevelIndex >= Data->LevelCount()) return nullptr;
  // The pointer is good only until the tour is replaced or deleted.
  return &Data->levels[CurrentLevelIndex];
}

SeriesPrize QuickTour::PrizeFor(std::string_view rewardName) {
  return SeriesPrize::For(rewardName, "Quicktour_reward_multiplier", "Quicktour_XP_reward");
}

// Two XP levels open one more track: XP 5 gives 3, XP 12 gives 6, and from XP 13 on it stays 7.
// The lower limit of 1 covers XP 0, where the division gives 0.
int QuickTour::HighestLevel(int xpLevel) {
  if (xpLevel >= 13) return 7;
  return std::max(1, (xpLevel + 1) / 2);
}

std::vector<QuickTour::QuickTourLevel> QuickTour::Pool(int xpLevel) {
  const int highest = HighestLevel(xpLevel);
  // The adventure and the career each describe the same tracks: one asset per index.
  std::vector<engine::Ref<Level>> levels;
  for (const engine::Ref<Level>& level : engine::Assets::LoadAll<Level>("Levels")) {
    const bool inRange = level->Index() >= 0 && level->Index() <= highest;
    if (inRange && std::ranges::none_of(levels, [&](const auto& kept) { return kept->Index() == level->Index(); })) {
      levels.push_back(level);
    }
  }
  Note(engine::Format("Quick Tour: {0} levels available", levels.size()));
  std::vector<QuickTourLevel> pool;
  for (const engine::Ref<Level>& level : levels) {
    for (int section = 0; section < 3; ++section) pool.emplace_back(GameMode::DeferredRace, level->Index(), section);
  }
  return pool;
}

bool QuickTour::CreateNewQuickTour(int xpLevel) {
  QuickTourData tour{.xpLevel = xpLevel};
  std::vector<QuickTourLevel> pool = Pool(xpLevel);
  const auto same = [](const QuickTourLevel& a, const QuickTourLevel& b) {
    // Two sections of one track count as different races, so a tour can visit a track more than
    // once.
    return a.level == b.level && a.section == b.section;
  };
  int tries = 0;
  for (; tries < 3 && tour.LevelCount() < defaultDeferredRaceCount; ++tries) {
    std::vector<std::pair<int, int>> keyed;
    // A random key per entry and a sort by key shuffle the pool; on equal keys the pool order
    // stays.
    for (int i = 0; i < engine::Count(pool); ++i) keyed.emplace_back(TourRandom().Int(0, INT32_MAX), i);
    std::ranges::stable_sort(keyed, {}, &std::pair<int, int>::first);
    for (const auto& [key, index] : keyed) {
      if (tour.LevelCount() >= defaultDeferredRaceCount) break;
      const QuickTourLevel& entry = pool[index];
      if (std::ranges::none_of(tour.levels, [&](const auto& taken) { return same(taken, entry); })) {
        tour.levels.push_back(entry);
      }
    }
  }
  Note(engine::Format("Quick Tour: {0} Deferred Race levels created with {1} tries", tour.LevelCount(), tries));
  if (tour.LevelCount() < defaultLevelCount) {
    Log::Error("Quick Tour: Could not generate enough Deferred Race levels!");
    // Data, the file and the mark have not been touched yet, so an earlier tour stays as it was.
    return false;
  }
  Note(engine::Format("Quick Tour: {0} levels created", tour.LevelCount()));
  std::string line = "Quick Tour: levels: |";
  for (int i = 0; i < tour.LevelCount(); ++i)
    line += engine::Format(" {0}: {1} |", i, tour.levels[i].LevelIdentifier());
  Note(line);
  // The mark must be off the disk before the new tour is on it. In the other order, an app closed
  // between the two steps would leave the new tour with the old mark, and its prize would be
  // skipped.
  engine::Prefs::Delete(kPaidKey);
  engine::Prefs::Save();
  Data = std::move(tour);
  Save();
  return true;
}

void QuickTour::SelectLevel(int levelIndex) {
  if (!Data || levelIndex < 0 || levelIndex >= Data->LevelCount()) {
    return Log::Error("Quick Tour: no entry {}", levelIndex);
  }
  GameManager::SetSelectedLevel(Data->levels[levelIndex].level);
  CurrentLevelIndex = levelIndex;
  UpdateRaceMode();
}

void QuickTour::UpdateRaceMode() {
  const QuickTourLevel* entry = CurrentLevel();
  if (!entry) return Log::Error("Quick Tour: no entry {}", CurrentLevelIndex);
  SelectRaceMode(entry->gameMode, entry->section, GameModeOverlay::QuickTour);
}

void QuickTour::OnCurrentLevelFinished(int finishPlace, float time) {
  // Finished here means raced and booked; a car that missed the finish line counts as well.
  if (QuickTourLevel* entry = CurrentLevel()) entry->SetFinish(finishPlace, true, time);
}

void QuickTour::Save() { kFile.Save(Data); }

void QuickTour::Load() {
  kFile.Load(Data, [](const QuickTourData& tour) {
    return tour.levels.empty() ? std::optional<std::string>("the tour has no races") : std::nullopt;
  });
}

void QuickTour::DeleteData() {
  Data.reset();
  // With Data empty, Save removes the file. The mark goes after it, since a paid tour left without
  // its mark could be paid again.
  Save();
  engine::Prefs::Delete(kPaidKey);
}

bool QuickTour::PrizePaid() { return engine::Prefs::GetInt(kPaidKey) == 1; }
void QuickTour::SetPrizePaid() { engine::Prefs::SetInt(kPaidKey, 1); }
