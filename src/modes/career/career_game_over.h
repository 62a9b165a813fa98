#pragma once

#include "engine/core/color.h"
#include "modes/common/series_result.h"
#include "race/result/result_view.h"

class stars_3;
namespace engine {
class Image;
class Sprite;
}  // namespace engine

// Closes a career level after its last race: lists the races, books the level's mean place on the map, pays the
// reward of that place once for each race, and ends the run. Every way out goes Home.
class CareerGameOver : public ResultView, public SeriesResult {
 public:
  // Picked up on the track over the level's races; only shown.
  static inline int CollectedCoins = 0;

  static void Describe(engine::Schema<CareerGameOver>& schema);
  // The player's stored run beats none, or this one does.
  static bool IsNewRecord(float time, bool finished);
  // The mean of the places, rounded to even.
  static int FinalPlace(const std::vector<int>& places);
  // "You beat {0}% of players!", as a figure from 0.1 to 100.
  static float PlayersBeaten(int totalStars);
  // A run closed after its last race and before its end: books the level and pays its reward as the result would,
  // each only if it was not done yet, and ends the run.
  static void SettleClosedLevel();

  void Show(int rewardExperience);
  void NextButton();
  void FinishCareer() { Leave(); }

 private:
  using Go = engine::Ref<engine::Object>;

  void OnEnable() override;
  void Leave() override;
  bool HidesUnusedRows() const override { return true; }

  static SeriesPrize LevelPrize(int place, int races);
  void ShowRaces();
  static void ShowReviewPrompt();

  // The steps of the finish panel, in their order.
  void ShowFinishPanel();
  bool Won() const;
  void ShowFinish(const SeriesPrize& prize);
  void SetInfoText(bool won);
  void ReportFinish() const;
  static void SaveProgress();
  // The reward is paid: a closed app must not drive the last race, and pay, again.
  static void EndRunFile();
  // Minus the career's stars, on the career board; nothing for none.
  static void UploadStars();

  Label summaryTitle;
  Label finishTitle, resultText, playerPlaceTitle;
  Label infoText;
  engine::Color red, yellow;
  Go VictoryEffect;
  // The stars that the level now holds.
  engine::Ref<stars_3> levelStars;
  // Beside each row, when given: the race's mode, by the sprites of the deferred race, the time trial and the flags.
  std::vector<engine::Ref<engine::Image>> modeIcons;
  std::vector<engine::Ref<engine::Sprite>> modeSprites;

  bool show = false;
  bool paid = false;
  int finishPlace = 0;
  float finishTime = 0;
  bool finished = false;
};
