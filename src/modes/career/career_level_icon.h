#pragma once

#include "engine/scene/component.h"
#include "modes/career/career_screen.h"

namespace engine {
class Image;
class Sprite;
class Text;
}  // namespace engine

// A level's button on the career map: its number, its stars, and whether it can be played yet.
class CareerLevelIcon : public engine::Component {
 public:
  static void Describe(engine::Schema<CareerLevelIcon>& schema);

  int CareerIndex() const { return careerIndex; }
  // Every eighth level.
  bool IsBossLevel() const { return (careerIndex & 7) == 7; }
  bool IsUnlocked() const { return isUnlocked; }

  // Shows the level as the career's record has it.
  void Refresh();
  void Select();

 private:
  void OnFirstFrame() override { Refresh(); }
  void InitUnlocked(const CareerScreen::CareerLevel* savedLevel);
  void InitLocked();

  int careerIndex = 0;
  engine::Ref<CareerLevelDescriptor> data;
  engine::Ref<engine::Object> unlockedGO, lockedGO;
  // Marks the level that waits for its first star.
  engine::Ref<engine::Object> flag;
  std::vector<engine::Ref<engine::Image>> stars;
  engine::Ref<engine::Sprite> activeStar, inactiveStar;
  engine::Ref<engine::Image> buttonImage;
  engine::Ref<engine::Sprite> normalSprite, bossSprite;
  engine::Ref<engine::Text> careerNumberText;

  bool isUnlocked = false;
  std::optional<CareerScreen::CareerLevel> savedLevel;
};
