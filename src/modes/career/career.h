#pragma once

#include <filesystem>
#include <optional>

#include "engine/content/assets.h"
#include "engine/storage/record.h"
#include "race/game_mode.h"

class Level;

// The career level being run: its races, driven one after another with one car, paint and wheel. The run lives in
// "CareerRaces" from the tap on the map until its result has been paid, so that a closed app resumes the same race.
class Career {
 public:
  // One race of a career level, as authored.
  struct Race {
    static void Describe(engine::Schema<Race>& schema);

    Race() = default;
    Race(engine::Ref<::Level> level, int trackIndex, ::GameMode gameMode)
        : level(std::move(level)), trackIndex(trackIndex), gameMode(gameMode) {}

    const engine::Ref<::Level>& Level() const { return level; }
    int TrackIndex() const { return trackIndex; }
    ::GameMode GameMode() const { return gameMode; }

   private:
    engine::Ref<::Level> level;
    int trackIndex = 0;
    ::GameMode gameMode = GameMode::DeferredRace;
  };

  // One race of the run, with its result once driven.
  struct CareerRace {
    static constexpr auto kStoredName = "Career+CareerRace";
    engine::FieldList Fields() {
      return {{"gameMode", gameMode, "GameMode"},
              {"levelIndex", levelIndex},
              {"section", section},
              {"finished", finished},
              {"finishPlace", finishPlace},
              {"time", time}};
    }

    CareerRace() = default;
    CareerRace(::GameMode gameMode, int level, int section) : gameMode(gameMode), levelIndex(level), section(section) {}

    ::GameMode GameMode() const { return gameMode; }
    int LevelIndex() const { return levelIndex; }
    int Section() const { return section; }
    bool Finished() const { return finished; }
    int FinishPlace() const { return finishPlace; }
    float Time() const { return time; }
    // The race has been driven to its result screen.
    bool HasResult() const { return finishPlace > 0; }
    // The server's id of the track; none for a time trial.
    std::optional<std::string> LevelIdentifier() const;

    void SetFinish(int place, bool reachedFinish, float raceTime);

    ::GameMode gameMode = GameMode::None;
    int levelIndex = -1;
    int section = -1;
    bool finished = false;
    // From 1; -1 until the race is booked.
    int finishPlace = -1;
    float time = 0;
  };

  // The whole of "CareerRaces".
  struct CareerData {
    static constexpr auto kStoredName = "Career+CareerData";
    engine::FieldList Fields() {
      return {{"currentCareerIndex", currentCareerIndex},
              {"races", races, engine::Field::kArray},
              {"currentRaceIndex", currentRaceIndex},
              {"car", car},
              {"paint", paint},
              {"wheel", wheel},
              {"started", started},
              {"difficulty", difficulty}};
    }

    CareerData() = default;
    CareerData(int careerIndex, const std::vector<Race>& races);

    int CurrentCareerIndex() const { return currentCareerIndex; }
    const std::vector<CareerRace>& Races() const { return races; }
    int CurrentRaceIndex() const { return currentRaceIndex; }
    int Car() const { return car; }
    int Paint() const { return paint; }
    int Wheel() const { return wheel; }
    bool Started() const { return started; }
    int RaceCount() const { return engine::Count(races); }
    bool IsLastRace() const { return currentRaceIndex >= RaceCount() - 1; }
    // The last race has been driven: what is left is the level's result.
    bool LevelOver() const { return IsLastRace() && CurrentRace().HasResult(); }
    int NextRaceIndex() const { return currentRaceIndex + 1; }
    CareerRace& CurrentRace() { return engine::At(races, currentRaceIndex); }
    const CareerRace& CurrentRace() const { return engine::At(races, currentRaceIndex); }
    // Why a record read from a file cannot be run; none when it can.
    std::optional<std::string> Fault() const;

    // Selects the race's level and mode, and saves.
    void ChangeCurrentRace(int index);
    // Makes the current race the active race mode, with the level's difficulty.
    void UpdateRaceMode() const;
    // The garage's start: both save.
    void ChangeCar(int car, int paint, int wheel);
    void Start();

    int currentCareerIndex = 0;
    std::vector<CareerRace> races;
    int currentRaceIndex = 0;
    // In-race index; -1 until the garage starts the level.
    int car = -1;
    int paint = 0;
    int wheel = 0;
    bool started = false;
    std::optional<std::string> difficulty;
  };

  static inline std::optional<CareerData> Data;

  static std::filesystem::path SavePath();
  static bool SaveFileExists();
  // The level whose icon was tapped last.
  static int LastCareerLevel();
  static void SetLastCareerLevel(int careerIndex);
  // "Level {0} - {1}", with the level's number and the mode that the rivals' difficulty makes of it.
  static std::string LevelTitle(int careerIndex, std::string_view difficulty);

  // A new run of that level, at its first race. Forgets the marks of the run before, on disk too.
  static void StartCareerLevel(int careerIndex, const std::vector<Race>& races);

  // What of the level's result has been kept, for a run closed between its last race and its end. The marks live in
  // the preferences, with the wallet, so that a reward and its mark reach the disk together.
  // The stars that the level held before the run's result was booked on the map; none until it is.
  static std::optional<int> StarsBeforeResult();
  static void SetStarsBeforeResult(int stars);
  // The level's reward has been paid.
  static bool ResultPaid();
  static void SetResultPaid();
  // Writes the run, or removes the file when none runs. Logs a failure.
  static void Save();
  // Reads the run if the file exists. A file that cannot be read, or holds a run that cannot be driven, is logged and
  // deleted: callers test Data. A run closed on a race's result goes on with the next race, if there is one; after the
  // last race it stays over, for Home to settle (CareerGameOver::SettleClosedLevel).
  static void Load();
  // Ends the run, with its marks.
  static void DeleteData();
};

// One level of the career map.
class CareerLevelDescriptor : public engine::Asset {
 public:
  static void Describe(engine::Schema<CareerLevelDescriptor>& schema);

  int CareerIndex() const { return careerIndex; }
  const std::vector<Career::Race>& Races() const { return races; }

 private:
  void OnLoaded() override;

  int careerIndex = 0;
  std::vector<Career::Race> races;
};
