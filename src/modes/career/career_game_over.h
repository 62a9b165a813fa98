#pragma once

#include "engine/core/color.h"
#include "race/result/result_view.h"

class GameOverGiftPopup;
class MapList;
class stars_3;
namespace engine {
class Image;
class Sprite;
class Text;
}  // namespace engine

// Closes a career level after its last race: lists the races, books the level's mean place on the map, pays the
// reward of that place once for each race, and ends the run. Every way out goes Home.
class CareerGameOver : public ResultView {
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

  void Show(int rewardExperience);
  void NextButton();
  void FinishCareer() { Leave(); }

 private:
  using Go = engine::Ref<engine::Object>;
  using Label = engine::Ref<engine::Text>;

  void OnEnable() override;
  void Leave() override;

  void BookLevel();
  void ShowSummary();
  void ShowFinishPanel();
  void SetInfoText(bool won);
  static void ShowReviewPrompt();
  // Minus the career's stars, on the career board; nothing for none.
  void UploadStars();

  engine::Ref<MapList> mapList;
  Go summaryPanel;
  Label summaryTitle;
  std::vector<Label> mapNameTexts, mapTimeTexts, mapPlaceTexts;
  Go finishPanel;
  Label finishTitle, resultText, playerPlaceText, playerPlaceTitle;
  Go rewardGoldGO, rewardCoinsGO, rewardExperienceGO;
  Label rewardGoldText, rewardCoinsText, rewardExperienceText, infoText;
  engine::Color red, yellow;
  engine::Ref<GameOverGiftPopup> giftPopup;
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
