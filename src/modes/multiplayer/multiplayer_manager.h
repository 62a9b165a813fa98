#pragma once

#include "modes/common/rival_race_manager.h"

class MultiplayerManager;

class MultiplayerDescriptor : public RivalRaceDescriptor {
 public:
  ::GameMode GameMode() const override { return GameMode::Multiplayer; }
  std::shared_ptr<MultiplayerManager> CreateManager(int section) const;
};

// A plainer deferred race, with a difficulty that goes by the track. No menu offers it.
class MultiplayerManager : public RivalRaceManager {
 public:
  MultiplayerManager(const MultiplayerDescriptor& descriptor, int section);

  void StartGame() override;
  // NOLINTNEXTLINE(bugprone-parent-virtual-call): the plain difficulty, not the online race's by the player's rank.
  void UpdateDifficulty() override { GameModeManager::UpdateDifficulty(); }

 private:
  std::string UploadID() const override { return TrackID(); }
};
