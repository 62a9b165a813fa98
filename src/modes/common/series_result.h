#pragma once

#include "engine/scene/component.h"

class GameOverGiftPopup;
class MapList;
namespace engine {
class Text;
}

// What a final place pays: a named reward's coins, scaled by a remote setting, and its gold bars, with the XP of
// another remote setting.
struct SeriesPrize {
  // Each amount counts once for each race that the place stands for.
  // Nothing for a name that the reward table lacks.
  static SeriesPrize For(std::string_view rewardName, const std::string& coinMultiplierKey,
                         const std::string& experienceKey, int races = 1);
  // Into the wallet: coins, gold bars, then XP.
  void Pay() const;

  int coins = 0;
  int golds = 0;
  int experience = 0;
};

// What the results of chained races share: a summary of the races, then the final place with its prize and, by
// chance, a gem. The career level's result and the quick tour's each add their own rules.
class SeriesResult {
 public:
  // A line of the summary.
  struct Race {
    // Of the map list.
    int level = 0;
    std::string time;
    int place = 0;
  };

  static void Describe(engine::Schema<SeriesResult>& schema);
  // "1st", "2nd", "3rd", and "th" after every other number.
  static std::string PlaceText(int place);
  // The series' named reward for a final place: `prefix` with the place from 1 to 6, or with 7 for any other.
  static std::string RewardName(std::string_view prefix, int place);

 protected:
  virtual ~SeriesResult() = default;

  // Rows that no race uses stay as they are, unless the view hides them.
  virtual bool HidesUnusedRows() const { return false; }
  void ShowSummary(const std::vector<Race>& races);
  // `collectedCoins` were picked up on the track and paid then: they are only shown, beside the prize's.
  void ShowPrize(int place, const SeriesPrize& prize, int collectedCoins);
  // With the gem skill's chance; otherwise the gift popup closes.
  void OfferGem();

  using Label = engine::Ref<engine::Text>;

  engine::Ref<MapList> mapList;
  engine::Ref<engine::Object> summaryPanel;
  std::vector<Label> mapNameTexts, mapTimeTexts, mapPlaceTexts;
  engine::Ref<engine::Object> finishPanel;
  Label playerPlaceText;
  engine::Ref<engine::Object> rewardGoldGO, rewardCoinsGO, rewardExperienceGO;
  Label rewardGoldText, rewardCoinsText, rewardExperienceText;
  engine::Ref<GameOverGiftPopup> giftPopup;
};
