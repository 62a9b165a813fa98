#pragma once

#include "engine/scene/component.h"

class TimeSprintLevelDescriptor;
namespace engine {
class Image;
class Motion;
class Text;
}  // namespace engine

// A sprint's tile on the list: its track, best time and stars, or a lock until the adventure opens its map.
class TimeSprintTrackButton : public engine::Component {
 public:
  // The sprint whose last race set a new best, so that its ranking button draws the eye; -1 for none.
  static inline int NewRecordGameIndex = -1;

  static void Describe(engine::Schema<TimeSprintTrackButton>& schema);

  bool IsUnlocked() const;
  const engine::Ref<TimeSprintLevelDescriptor>& Data() const { return data; }

  void OnClick();
  void ShowRanking();

 private:
  void OnEnable() override;

  engine::Ref<TimeSprintLevelDescriptor> data;
  engine::Ref<engine::Object> unlockedGO, lockedGO;
  engine::Ref<engine::Text> nameText, timeText, gameIDText, trackText;
  engine::Ref<engine::Image> previewImage;
  // Its ranking button's animation.
  engine::Ref<engine::Motion> rankingButtonAnimator;
  std::vector<engine::Ref<engine::Object>> activeStars, inactiveStars;
};
