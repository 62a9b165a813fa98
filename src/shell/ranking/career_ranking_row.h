#pragma once

#include "engine/core/color.h"
#include "shell/home/menu_panel.h"

namespace engine {
class Image;
class Layout;
class Text;
}  // namespace engine

// One line of the leaderboard. Its type decides which of its three column sets shows.
class CareerRankingRow : public engine::Component {
 public:
  static constexpr float carVerticalOffset = -20;
  static constexpr float carSize = 0.2f;

  static void Describe(engine::Schema<CareerRankingRow>& schema);

  // `time` is the run time, or the negated distance or star count.
  void Initialize(int rank, const std::string& name, float time, bool isPlayer, int car, int engine, RankingType type);
  void InitializeEmpty();
  void ForceUpdateLayouts();

 private:
  void Fill(int rank, const std::string& name, float time, bool isPlayer, int car, int engine, RankingType type);
  void ShowOnly(const engine::Ref<engine::Object>& shown);

  engine::Ref<engine::Image> background;
  engine::Ref<engine::Text> rankText, nameText;
  // Shown beside the first three places, one for each.
  std::vector<engine::Ref<engine::Object>> placeIcons;
  engine::Color normalColor, userColor;
  std::vector<engine::Ref<engine::Layout>> layouts;
  engine::Ref<engine::Object> challengeObject, challengeCarParent;
  engine::Ref<engine::Text> challengeEngineText, challengeTimeText;
  engine::Ref<engine::Object> adventureObject;
  engine::Ref<engine::Text> adventureDistanceText;
  engine::Ref<engine::Object> careerObject;
  engine::Ref<engine::Text> careerStarsText;
};
