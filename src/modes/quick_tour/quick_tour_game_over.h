#pragma once

#include "engine/scene/component.h"
#include "modes/common/series_result.h"

class CarPicture;
class StandingsRow;
namespace engine {
class Image;
class Sprite;
class Text;
}  // namespace engine

// The result of every race of a quick tour: the race's places, then after the last race a summary of the tour and its
// final place with the reward.
class QuickTourGameOver : public engine::Component, public SeriesResult {
 public:
  // Coins picked up over the tour's races; shown with the reward, which does not pay them again.
  static inline int CollectedCoins = 0;

  struct FinalPlace {
    int place;
    std::string text;
    std::string reward;
  };
  // By the sum of the places of all races.
  static FinalPlace GetFinalPlace(int sumOfPlaces);
  // A finished tour found at launch: paid as its finish panel pays, if that panel would open and has not yet paid.
  static void SettleClosedTour();

  static void Describe(engine::Schema<QuickTourGameOver>& schema);

  void NextButton();
  void LeaveButton();
  void ConfirmLeaveButton();
  void ShowResultsPanel();
  void ShowSummaryPanel();
  void ShowFinishPanel();
  void FinishQuickTour();

 private:
  using Go = engine::Ref<engine::Object>;

  // What the running tour's places come to.
  struct Outcome {
    int sumOfPlaces = 0;
    FinalPlace final;
    SeriesPrize prize;
  };
  static Outcome TourOutcome();
  // Keeps the final place, and pays the prize once for the tour however often it is called.
  static void Pay(const Outcome& outcome);

  void OnEnable() override;
  void ShowPanel(const Go& panel);

  Go leavePopup, resultsPanel, resultsLeaveButton;
  Label titleText;
  engine::Ref<engine::Image> background;
  engine::Ref<engine::Sprite> normalBackgroundSprite, failedBackgroundSprite;
  std::vector<engine::Ref<StandingsRow>> rows;
  engine::Ref<CarPicture> playerCar;
  bool showInterstitial = false;
};
