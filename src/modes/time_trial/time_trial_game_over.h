#pragma once

#include "modes/common/race_result_view.h"

class TimeTrialManager;
class stars_3;

// The result of a time trial: the time against the gold target, the stars and their reward.
class TimeTrialGameOver : public RaceResultView {
 public:
  static void Describe(engine::Schema<TimeTrialGameOver>& schema);

  TimeTrialGameOver() : RaceResultView(GameMode::TimeTrial) {}

 private:
  static TimeTrialManager& Manager();

  void Fill() override;
  // Records a sprint's race.
  void BookSprint(int position, Reward& reward);
  bool FollowsWithInterstitial() const override { return false; }

  Label targetTimeText, currentTimeText;
  engine::Ref<stars_3> stars;
  Go newRecordGO;
};
