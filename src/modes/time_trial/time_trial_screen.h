/*
 * Holds the time-trial list and what a race needs from it: the rows and the map data decide what
 * can be chosen, and the descriptor and manager carry the choice into the race.
 */
#pragma once

#include <memory>

#include "engine/core/maths.h"
#include "engine/scene/component.h"

namespace engine {
class ScrollView;
class Text;
}  // namespace engine

class Level;
class TimeTrialButton;
class TimeTrialDescriptor;
class TimeTrialManager;
class map_data;

// The time-trial tracks: three sections of every map, each row open with the adventure map of its position.
class TimeTrialScreen : public engine::Component {
 public:
  struct LevelGroup {
    static void Describe(engine::Schema<LevelGroup>& schema);

    // May be empty; the row then has a blank name.
    engine::Ref<Level> level;
    engine::Ref<engine::Text> levelNameText;
    engine::Ref<TimeTrialButton> track0, track1, track2;
  };

  // Set in OnEnable, so it is the screen that was enabled last.
  static inline engine::Ref<TimeTrialScreen> Instance;

  static void Describe(engine::Schema<TimeTrialScreen>& schema);

  void SelectLevel(int level, int track);
  void OnScrollPositionChange(engine::Vec2 position);

 private:
  void OnEnable() override;

  void UpdateTrackData();
  bool IsUnlocked(int level) const;
  std::string MapName(int level) const;

  // Row i belongs to entry i of mapData, which decides whether it is open.
  std::vector<LevelGroup> levels;
  engine::Ref<engine::ScrollView> scroll;
  engine::Ref<map_data> mapData;
  engine::Ref<engine::Object> lockedMessageObject;
  engine::Ref<engine::Text> lockedMessageText;
  engine::Ref<TimeTrialDescriptor> descriptor;
  // Shared ownership lets the manager's pending callbacks outlast this screen.
  std::shared_ptr<TimeTrialManager> manager;
};
