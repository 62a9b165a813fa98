/*
 * Registers the sprint descriptor as an asset type and ties its game index, level and section to
 * their content field names.
 */
#include "modes/time_sprint/time_sprint_level_descriptor.h"

#include "engine/content/schema.h"
#include "track/level.h"

ENGINE_ASSET(TimeSprintLevelDescriptor);

void TimeSprintLevelDescriptor::Describe(engine::Schema<TimeSprintLevelDescriptor>& schema) {
  schema.Field("gameIndex", &TimeSprintLevelDescriptor::gameIndex)
      .Field("level", &TimeSprintLevelDescriptor::level)
      .Field("section", &TimeSprintLevelDescriptor::section);
}
