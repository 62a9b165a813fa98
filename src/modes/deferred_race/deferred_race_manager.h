#pragma once

#include "modes/common/rival_race_manager.h"

class DeferredRaceManager;

class DeferredRaceDescriptor : public RivalRaceDescriptor {
 public:
  ::GameMode GameMode() const override { return GameMode::DeferredRace; }
  std::shared_ptr<DeferredRaceManager> CreateManager(int section) const;
};

// A race over one section of a level against other players' recorded runs. The first across the line wins.
class DeferredRaceManager : public RivalRaceManager {
 public:
  DeferredRaceManager(const DeferredRaceDescriptor& descriptor, int section);

  void StartGame() override;

 private:
  std::string SingleRaceDifficulty() const override;
};
