#pragma once

#include "engine/core/date.h"
#include "engine/scene/component.h"

namespace engine {
class Image;
class Sprite;
class Text;
}  // namespace engine

// One track of the time-trial list: its number, the best time and the stars earned there.
class TimeTrialButton : public engine::Component {
 public:
  static void Describe(engine::Schema<TimeTrialButton>& schema);

  void InitUnlocked(int level, int track, engine::Duration bestTime, bool finished, int stars);
  void InitLocked(int level, int track);
  void OnClick();

  int LevelIndex() const { return levelIndex; }
  int TrackIndex() const { return trackIndex; }

 private:
  engine::Ref<engine::Object> unlockedGO, lockedGO;
  engine::Ref<engine::Text> timeText, trackText;
  engine::Ref<engine::Sprite> goldStar, silverStar;
  engine::Ref<engine::Object> starsParent;
  std::vector<engine::Ref<engine::Image>> starImages;

  int levelIndex = 0;
  int trackIndex = 0;
};
