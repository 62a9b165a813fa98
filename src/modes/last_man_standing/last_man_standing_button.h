#pragma once

#include "engine/scene/component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// One map of the Zazo Rovuvo list: its best time, and a star for each place above fourth.
class LastManStandingButton : public engine::Component {
 public:
  static void Describe(engine::Schema<LastManStandingButton>& schema);

  // `finishPlace` counts from 1; 0 is none.
  void InitUnlocked(const std::string& mapName, int level, int finishPlace, float time);
  void InitLocked(const std::string& mapName, int level);
  void OnClick();

  const engine::Ref<engine::Image>& ThumbnailFrame() const { return thumbnailFrame; }
  int LevelIndex() const { return levelIndex; }

 private:
  engine::Ref<engine::Text> mapNameText;
  engine::Ref<engine::Image> thumbnailFrame;
  engine::Ref<engine::Object> unlockedObject;
  engine::Ref<engine::Text> runTimeText;
  std::vector<engine::Ref<engine::Object>> activeStars, inactiveStars;
  engine::Ref<engine::Object> lockedObject;

  int levelIndex = 0;
};
