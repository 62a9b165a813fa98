#pragma once

#include "engine/scene/component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class CarPicture;
class CareerRankingMenu;
class GameOverGiftPopup;
class MapList;
class WeeklyChallenge;
class WeeklyChallengeManager;

// The end of a weekly challenge's race, won or lost: this run against the best one on the server, then the board,
// once the upload has ended. It pays nothing.
class WeeklyChallengeGameOver : public engine::Component {
 public:
  static void Describe(engine::Schema<WeeklyChallengeGameOver>& schema);
  // Of the run that the server holds, against this one.
  static bool IsNewRecord(bool bestFinished, float bestTime, bool finished, float time);

  void OpenRanking();
  void GarageButton();

 private:
  static WeeklyChallengeManager& Manager();

  void OnEnable() override;
  void OnFocus(bool focused) override;

  void ShowSummary();
  void ShowBestRun(bool finished, float time);
  engine::Routine WaitForUpload(bool finished);

  engine::Ref<engine::Object> summaryPanel;
  engine::Ref<CareerRankingMenu> rankingMenu;
  engine::Ref<MapList> mapList;
  engine::Ref<engine::Text> collectedCoinText, collectedExpText, mapNameText;
  engine::Ref<engine::Image> mapPreview;
  engine::Ref<CarPicture> bestTimeCar, currentCar;
  engine::Ref<engine::Text> bestTimeText, currentTimeText;
  engine::Ref<engine::Object> newRecordGO;
  engine::Ref<GameOverGiftPopup> giftPopup;

  engine::Ref<WeeklyChallenge> challenge;
  std::string levelName;
};
