#pragma once

#include <map>

#include "engine/content/assets.h"
#include "engine/render/sprite.h"

// Describes one level. The adventure and the other modes each keep a list of them, over the same scenes.
class Level : public engine::Asset {
 public:
  static constexpr int kTutorialIndex = 1000;

  static void Describe(engine::Schema<Level>& schema);

  // Each throws for an index that no level has.
  static engine::Ref<Level> GetAdventureLevel(int index);
  static engine::Ref<Level> GetCareerLevel(int index);
  static engine::Ref<Level> GetTutorialLevel() { return GetAdventureLevel(kTutorialIndex); }

  int Index() const { return index; }
  int BuildIndex() const { return buildIndex; }
  const std::string& DisplayName() const { return displayName; }
  const engine::Ref<engine::Sprite>& Preview() const { return preview; }
  std::string SceneName() const { return "Level" + std::to_string(index); }

  int index = 0;
  int buildIndex = 0;
  std::string displayName;
  engine::Ref<engine::Sprite> preview;

 private:
  using Registry = std::map<int, engine::Ref<Level>>;

  static void Initialize();

  static inline Registry adventureLevels;
  static inline Registry careerLevels;
  static inline bool isInitialized = false;
};
