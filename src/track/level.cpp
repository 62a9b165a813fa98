/*
 * Finds levels by index in two registries, one for adventure and one for career. Either getter
 * first loads both folders if that has not happened yet, so callers need no set-up call.
 */
#include "track/level.h"

#include "engine/content/schema.h"

using namespace engine;

namespace {

std::map<int, Ref<Level>> LoadByIndex(std::string_view folder) {
  std::map<int, Ref<Level>> levels;
  for (const Ref<Level>& level : Assets::LoadAll<Level>(folder)) {
    // emplace refuses a key that is already there, which turns a duplicate index into an error
    // instead of a silently dropped level.
    if (!levels.emplace(level->index, level).second) throw Error("{} has two levels {}", folder, level->index);
  }
  return levels;
}

Ref<Level> LookUp(const std::map<int, Ref<Level>>& levels, int index) {
  if (!levels.contains(index)) throw Error("there is no level {}", index);
  return levels.at(index);
}

}  // namespace

ENGINE_ASSET(Level);

void Level::Describe(Schema<Level>& schema) {
  schema.Field("index", &Level::index)
      .Field("buildIndex", &Level::buildIndex)
      .Field("displayName", &Level::displayName)
      .Field("preview", &Level::preview);
}

Ref<Level> Level::GetAdventureLevel(int index) {
  Initialize();
  return LookUp(adventureLevels, index);
}

Ref<Level> Level::GetCareerLevel(int index) {
  Initialize();
  return LookUp(careerLevels, index);
}

void Level::Initialize() {
  if (isInitialized) return;
  adventureLevels = LoadByIndex("Levels/Adventure");
  careerLevels = LoadByIndex("Levels/Career");
  // Set last, so that if loading throws, the next lookup loads again.
  isInitialized = true;
}
