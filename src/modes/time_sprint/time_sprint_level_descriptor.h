#pragma once

#include "engine/content/assets.h"

class Level;

// One of the 24 sprints: a section of a level, raced against the time trial's targets.
class TimeSprintLevelDescriptor : public engine::Asset {
 public:
  static void Describe(engine::Schema<TimeSprintLevelDescriptor>& schema);

  int GameIndex() const { return gameIndex; }
  const engine::Ref<::Level>& Level() const { return level; }
  int Section() const { return section; }

 private:
  int gameIndex = 0;
  engine::Ref<::Level> level;
  int section = 0;
};
