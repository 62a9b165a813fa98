#pragma once

#include "engine/content/assets.h"

class CareerLevelDescriptor;

// What one build of the game does to stored progress, because it changed the levels that the progress was made on.
class LevelChangeData : public engine::Asset {
 public:
  static void Describe(engine::Schema<LevelChangeData>& schema);

  int BuildNumber() const { return buildNumber; }
  bool DeleteAdventureRecords() const { return deleteAdventureRecords; }
  const std::vector<engine::Ref<CareerLevelDescriptor>>& ChangedLevels() const { return changedLevels; }
  std::string PlayerPrefsMarker() const { return engine::Format("ChangeData{0}Applied", buildNumber); }

  // Acts only once for each build number.
  void Apply() const;

 private:
  int buildNumber = 0;
  bool deleteAdventureRecords = false;
  std::vector<engine::Ref<CareerLevelDescriptor>> changedLevels;
};
