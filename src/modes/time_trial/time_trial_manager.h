#pragma once

#include <optional>

#include "engine/storage/record.h"
#include "modes/common/online_race_manager.h"
#include "race/game_mode_descriptor.h"

class TimeTrialManager;

class TimeTrialDescriptor : public GameModeDescriptor {
 public:
  static void Describe(engine::Schema<TimeTrialDescriptor>& schema);

  ::GameMode GameMode() const override { return GameMode::TimeTrial; }
  int OpponentCount() const override { return 0; }
  bool OnlineRequired() const override { return true; }
  std::shared_ptr<TimeTrialManager> CreateManager(int section) const;

  int TimeProviders() const { return timeProviders; }
  // Position 0 is gold, 1 silver and 2 bronze.
  float GetTargetTime(int position, float baseTime) const;

 private:
  void OnLoaded() override;

  int timeProviders = 5;
  float goldOffset = 0;
  float silverOffset = 3;
  float bronzeOffset = 6;
};

// A lone run against three target times, each worth a star less. Missing the last one ends the race.
class TimeTrialManager : public OnlineRaceManager {
 public:
  struct TimeTrialDataLevel {
    static constexpr auto kStoredName = "TimeTrialManager+TimeTrialDataLevel";
    engine::FieldList Fields() { return {{"trackName", trackName}, {"stars", stars}}; }

    std::string trackName;
    int stars = -1;
  };

  // The record of "TimeTrial.dat".
  struct TimeTrialData {
    static constexpr auto kStoredName = "TimeTrialManager+TimeTrialData";
    engine::FieldList Fields() { return {{"levels", levels}}; }

    std::vector<TimeTrialDataLevel> levels;
  };

  static inline std::optional<TimeTrialData> Data;

  static void LoadTimeTrialData();
  static void SaveTimeTrialData();
  // 0 for a track without a record.
  static int GetLevelStars(const std::string& trackName);
  // Never lowers them. Changes memory only.
  static void SetLevelStars(const std::string& trackName, int stars);

  TimeTrialManager(const TimeTrialDescriptor& descriptor, int section);

  void StartGame() override;

  float GoldTime() const { return targets[0]; }
  float SilverTime() const { return targets[1]; }
  float BronzeTime() const { return targets[2]; }
  // The car reached the line in time for a star.
  bool Success() const { return success; }
  // What the clock still allows, wherever the car is.
  int GetStarsForPosition() const { return kTargetCount - failedTargets; }
  // From 1; 4 without a finish.
  int GetFinishPosition() const;

 private:
  static constexpr int kTargetCount = 3;

  void Reset() override;
  void SetUpField() override;
  void Update() override;
  void Conclude() override;
  Analytics::Parameters::value_type ReportedResult() const override;

  void FetchTargets();
  void LoadLevel(float baseTime);
  void ShowTarget() const;

  engine::Ref<const TimeTrialDescriptor> descriptor;
  float targets[kTargetCount] = {};
  int failedTargets = 0;
  bool success = false;
};
