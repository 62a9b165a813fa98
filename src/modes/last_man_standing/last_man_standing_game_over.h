#pragma once

#include "modes/common/race_result_view.h"

class LastManStandingManager;
class StandingsRow;
class stars_3;

// The result of a flag race: the places by points, then, in a single race, what was earned.
class LastManStandingGameOver : public RaceResultView {
 public:
  static void Describe(engine::Schema<LastManStandingGameOver>& schema);

  LastManStandingGameOver() : RaceResultView(GameMode::LastManStanding) {}

  void NextButton();

 private:
  static LastManStandingManager& Manager();

  void Fill() override;
  void OfferGifts();

  Go panel1, panel2;
  std::vector<engine::Ref<StandingsRow>> rows;
  Label currentPointsText;
  engine::Ref<stars_3> stars;
};
