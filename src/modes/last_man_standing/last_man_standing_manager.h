/*
 * Declares a race mode in two parts: a descriptor loaded as content, which limits the opponents,
 * and the manager it creates, which runs the race. The manager also owns the save record, one
 * static Data for the whole program, with helpers that name levels, look up results and turn
 * places into stars. A new result is compared in memory first; writing the file is a separate
 * step.
 */
#pragma once

#include "engine/storage/record.h"
#include "modes/common/rival_race_manager.h"
#include "modes/last_man_standing/flag_course.h"

// Needed ahead of its definition as the return type of CreateManager.
class LastManStandingManager;

class LastManStandingDescriptor : public RivalRaceDescriptor {
 public:
  // Rewards exist for six places.
  static constexpr int kMostOpponents = 5;

  LastManStandingDescriptor() : RivalRaceDescriptor(kMostOpponents) {}

  ::GameMode GameMode() const override { return GameMode::LastManStanding; }
  std::shared_ptr<LastManStandingManager> CreateManager() const;

 private:
  void OnLoaded() override;
};

// "Zazo Rovuvo": a long race against recorded runs, scored at each of its flags.
class LastManStandingManager : public RivalRaceManager {
 public:
  using PlayerTracker = FlagCourse::PlayerTracker;

  struct LastManStandingDataLevel {
    static constexpr auto kStoredName = "LastManStandingManager+LastManStandingDataLevel";
    engine::FieldList Fields() {
      return {{"levelIdentifier", levelIdentifier},
              {"finishPlace", finishPlace},
              {"runTime", runTime},
              {"finished", finished}};
    }

    std::string levelIdentifier;
    // A place below 1 means no result, so a real place replaces it in the record.
    int finishPlace = -1;
    float runTime = 0;
    bool finished = false;
  };

  // The record of "LastManStanding.dat".
  struct LastManStandingData {
    static constexpr auto kStoredName = "LastManStandingManager+LastManStandingData";
    engine::FieldList Fields() { return {{"levels", levels}}; }

    // Holds one entry per level identifier when filled through SetLevelFinishData.
    std::vector<LastManStandingDataLevel> levels;
  };

  static constexpr auto levelPostFix = "lms";
  // Empty until the first load; the manager's constructor and the lookups load it when needed.
  static inline std::optional<LastManStandingData> Data;

  static std::string CreateLMSLevelName(int level) { return engine::Format("Level{0}_{1}", level, levelPostFix); }
  static void LoadLastManStandingData();
  static void SaveLastManStandingData();
  static std::optional<LastManStandingDataLevel> GetLevelFinishData(const std::string& levelIdentifier);
  // Keeps the better place, and of equal ones the better run. Changes memory only.
  static void SetLevelFinishData(const std::string& levelIdentifier, int place, float runTime, bool finished);
  // `place` counts from 0.
  static int GetStarsForPlace(int place, bool finished) { return finished && place >= 0 ? std::max(0, 3 - place) : 0; }

  explicit LastManStandingManager(const LastManStandingDescriptor& descriptor);

  void StartGame() override;
  engine::Vec2 StartPosition() const override;
  void InitFinishFlag() override;

  // By points, best first; empty until the race has ended.
  const std::vector<PlayerTracker>& GetPlayerFinishPlaces() const { return finishPlaces; }
  // Counts from 1, unlike the place that GetStarsForPlace takes.
  int Place() const override;

 private:
  void Reset() override;
  void SetUpField() override;
  void Update() override;
  void Conclude() override;
  std::string TrackID() const override;

  FlagCourse course;
  // Filled by Conclude and emptied by Reset.
  std::vector<PlayerTracker> finishPlaces;
};
