/*
 * Declares the screen that lists the mode's levels and turns a chosen one into a race.
 */
#pragma once

#include <memory>

#include "engine/core/maths.h"
#include "engine/scene/component.h"

namespace engine {
class ScrollView;
class Text;
}  // namespace engine

class LastManStandingButton;
class LastManStandingDescriptor;
class LastManStandingManager;
class map_data;

// The Zazo Rovuvo tracks, one a map, each open with the adventure map of its position.
class LastManStandingScreen : public engine::Component {
 public:
  // Set when the screen is enabled; a button tests it before calling SelectLevel.
  static inline engine::Ref<LastManStandingScreen> Instance;

  static void Describe(engine::Schema<LastManStandingScreen>& schema);

  void SelectLevel(int level);
  void OnScrollPositionChange(engine::Vec2 position);

 private:
  void OnEnable() override;

  void UpdateTrackData();
  bool IsUnlocked(int level) const;
  std::string MapName(int level) const;

  // A button's index here is also its level and its index in the map data.
  std::vector<engine::Ref<LastManStandingButton>> levels;
  engine::Ref<engine::ScrollView> scroll;
  engine::Ref<map_data> mapData;
  engine::Ref<engine::Object> lockedMessageObject;
  engine::Ref<engine::Text> lockedMessageText;
  engine::Ref<LastManStandingDescriptor> descriptor;
  // Created at the first OnEnable and reused for the races started from here.
  std::shared_ptr<LastManStandingManager> manager;
};
