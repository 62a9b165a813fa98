#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/storage/record.h"
#include "race/game_mode.h"

struct SeriesPrize;

// The running quick tour: three races on drawn tracks in one car, with a shared stock of continues. It lives in the
// file "QuickTour" from its start to its end, so that closing the app between two races resumes it.
class QuickTour {
 public:
  static constexpr int defaultDeferredRaceCount = 3;
  static constexpr int defaultLastManStandingCount = 0;
  static constexpr int defaultLevelCount = 3;
  static constexpr int defaultContinueCount = 3;
  static constexpr int newGameCoinPrice = 1000;
  static constexpr bool loggingEnabled = true;

  struct QuickTourLevel {
    static constexpr auto kStoredName = "QuickTour+QuickTourLevel";
    engine::FieldList Fields() {
      return {{"gameMode", gameMode, "GameMode"},
              {"level", level},
              {"section", section},
              {"quickTourIndex", quickTourIndex},
              {"finished", finished},
              {"finishPlace", finishPlace},
              {"time", time}};
    }

    QuickTourLevel() = default;
    QuickTourLevel(::GameMode gameMode, int level, int section) : gameMode(gameMode), level(level), section(section) {}

    void SetFinish(int place, bool isFinished, float seconds) {
      finishPlace = place;
      finished = isFinished;
      time = seconds;
    }
    // The server's name for the track; empty, and an error, for a mode that a tour cannot hold.
    std::string LevelIdentifier() const;

    ::GameMode gameMode = ::GameMode::DeferredRace;
    int level = -1;
    int section = -1;
    // Travels in the file; nothing reads it.
    int quickTourIndex = -1;
    bool finished = false;
    int finishPlace = -1;
    float time = 0;
  };

  // The record of "QuickTour".
  struct QuickTourData {
    static constexpr auto kStoredName = "QuickTour+QuickTourData";
    engine::FieldList Fields() {
      return {{"xpLevel", xpLevel}, {"levels", levels, engine::Field::kArray}, {"car", car}, {"paint", paint},
              {"wheel", wheel},     {"continuesLeft", continuesLeft}};
    }

    int LevelCount() const { return static_cast<int>(levels.size()); }
    bool IsQuickTourFinished() const;
    // The first unfinished entry, or the last one.
    int NextLevelIndex() const;
    const QuickTourLevel& NextLevel() const { return levels.at(NextLevelIndex()); }
    // From the start up to the first unfinished one.
    int FinishedLevels() const;
    // Saves the tour.
    void ChangeCar(int carIndex, int paintIndex, int wheelIndex);

    int xpLevel = 0;
    std::vector<QuickTourLevel> levels;
    // -1 until the garage starts the tour.
    int car = -1;
    int paint = 0;
    int wheel = 0;
    int continuesLeft = defaultContinueCount;
  };

  static inline std::optional<QuickTourData> Data;
  static inline int CurrentLevelIndex = 0;

  static std::string CurrentDifficulty() { return "normal"; }
  static std::filesystem::path SavePath();
  static bool SaveFileExists();
  static bool IsLastLevel() { return Data && CurrentLevelIndex >= Data->LevelCount() - 1; }
  // The entry being raced; none without a tour or outside it.
  static QuickTourLevel* CurrentLevel();

  // Draws a tour for that XP level and saves it. On a failed draw nothing is saved, and there is no tour.
  static bool CreateNewQuickTour(int xpLevel);
  // The tour in the file has been paid its prize. The mark lives in the preferences, with the wallet, so that a
  // prize and its mark reach the disk together; a new tour forgets it, on disk too, before the tour is written.
  static bool PrizePaid();
  static void SetPrizePaid();
  // Makes that entry the next race.
  static void SelectLevel(int levelIndex);
  static void UpdateRaceMode();
  // Changes memory only.
  static void OnCurrentLevelFinished(int finishPlace, float time);

  // Without a tour, deletes the file.
  static void Save();
  // A file that cannot be read, or that holds no usable tour, is logged and the tour deleted.
  static void Load();
  // Ends the tour, with its mark.
  static void DeleteData();

  // What a final place pays, as the remote configuration scales it. Nothing for a name that the reward table lacks.
  static SeriesPrize PrizeFor(std::string_view rewardName);

  // The pool that an XP level draws from, one entry per level and section, in level order.
  static std::vector<QuickTourLevel> Pool(int xpLevel);
  static int HighestLevel(int xpLevel);
};
