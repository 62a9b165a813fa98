#pragma once

#include "modes/common/race_result_view.h"

class CarPicture;
class DeferredRaceManager;
class StandingsRow;

// The result of a deferred race: the places and the player's best run, then, in a single race, what was earned.
class DeferredRaceGameOver : public RaceResultView {
 public:
  static void Describe(engine::Schema<DeferredRaceGameOver>& schema);

  DeferredRaceGameOver() : RaceResultView(GameMode::DeferredRace) {}

  void NextButton();

 private:
  static DeferredRaceManager& Manager();

  void Fill() override;
  void CompareWithBestRun();

  Go panel1, panel2, newRecordGO;
  std::vector<engine::Ref<StandingsRow>> rows;
  engine::Ref<CarPicture> bestTimeCar;
  Label bestTimeText, currentTimeText;
};
