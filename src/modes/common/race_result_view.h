#pragma once

#include "race/game_mode.h"
#include "race/result/result_view.h"

namespace engine {
class Text;
}

class CareerGameOver;
class Headline;

// Base of the results of the races that make up the career: shows what was earned, books the race into its series or
// sprint, and in the career leads on to the next race or to the level's result.
class RaceResultView : public ResultView {
 public:
  static void Describe(engine::Schema<RaceResultView>& schema);

  void GarageButton() override;
  void HandleCareerGameOver();

 protected:
  using Go = engine::Ref<engine::Object>;
  using Label = engine::Ref<engine::Text>;

  struct Reward {
    int coins = 0;
    int experience = 0;
  };

  explicit RaceResultView(GameMode mode) : mode(mode) {}

  static bool Under(GameModeOverlay overlay);
  // Of the player's car.
  static bool Finished();
  static float RaceTime();
  // The named reward for a finish; nothing without one, or for a name that the table lacks.
  static Reward FinishReward(const std::string& name);
  // A finish that is better than the run which the server holds.
  static bool BeatsBestRun();
  // In a career run, a record counts on the level's last race only.
  static bool MayShowRecord();
  // Lets the ranking button of the career race's level draw attention.
  static void NoteCareerRecord();

  // Fills the view. It runs once, and only after a race of the view's own mode.
  virtual void Fill() = 0;
  void Leave() override;

  // The part of Fill that every mode has. Pays nothing.
  void Present(int place, Reward reward);
  // Every sixth call offers a nitro booster.
  void CountTowardsNitroGift();

  engine::Ref<GameOverGiftPopup> giftPopup;
  // Takes over after a career level's last race.
  engine::Ref<CareerGameOver> careerGameOver;

 private:
  void OnEnable() override;
  static void Book(int place);

  GameMode mode;
  engine::Ref<Headline> headline;
  Label collectedCoinText, collectedExpText, rewardCoinText, rewardExpText;
  Go doubleCoinGO;
};
