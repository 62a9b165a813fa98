#pragma once

#include "engine/scene/component.h"

namespace engine {
class ScrollView;
}

// Scrolls the map list to a map.
class map_selector : public engine::Component {
 public:
  static void Describe(engine::Schema<map_selector>& schema);

  // While the list is hidden, as soon as it shows.
  void ScrollImmediate(int map);
  void ScrollImmediate();
  void OnScrollPositionChange(engine::Vec2 position);

 private:
  void OnEnable() override;

  engine::Ref<engine::ScrollView> scroll;
  // The list's geometry, from its top.
  float offset = 0;
  float itemSize = 0;
  float space = 0;
  int scrollToMap = 0;
};
