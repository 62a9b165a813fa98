#pragma once

#include "race/game_mode_descriptor.h"
#include "race/game_mode_manager.h"

class AdventureManager;
class LevelChangeData;

class AdventureDescriptor : public GameModeDescriptor {
 public:
  static engine::Ref<AdventureDescriptor> Load() {
    return GameModeDescriptor::Load(GameMode::Adventure).As<AdventureDescriptor>();
  }

  ::GameMode GameMode() const override { return GameMode::Adventure; }
  int OpponentCount() const override { return 0; }
  bool OnlineRequired() const override { return false; }
  std::shared_ptr<AdventureManager> CreateManager() const;
};

// A free ride against the ghost of the player's best run. It ends at the flag of the next star to earn; with all three
// earned there is no finish.
class AdventureManager : public GameModeManager {
 public:
  // Deletes the best run of every level, if the update asks for that.
  static void ApplyChanges(const LevelChangeData& changes);

  float TargetDistance() const override { return finishLine - playerTransform->Position().x; }
  engine::Vec2 StartPosition() const override;
  void OnLevelInitialized() override;
  void OnCarCreated(const engine::Ref<GhostRecorder>& recorder) override;
  void OnInitPlay() override;
  void OnGameEnded() override;
  void InitFinishFlag() override;
  bool FinishConditionsMet(const Player& racer) override;
  void StartGame() override;
  void UpdateDifficulty() override;
  bool BeforeCarStopped(StopType type) override;
  void AfterCarStopped() override;
  engine::Routine Start() override;

 private:
  void Update() override;
  void Reset() override;
  void EnableMovement() override;

  engine::Routine ShowGoals();
  void ReportPassedFlag();
  void Revive();
  void DeclineRevival();

  int targetStar = 1;
  float finishLine = 0;
  bool fullMapUnlocked = false;
  // The next star flag to report to analytics.
  int nextFlagLogID = 0;
  float fuelTimeLeft = 0;
  bool continueSkipped = false;
};
