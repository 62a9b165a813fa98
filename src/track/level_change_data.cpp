/*
 * Applies one build's changes to the career and adventure progress, guarded by a stored marker
 * that carries the build number, so two assets with the same number share one marker.
 */
#include "track/level_change_data.h"

#include "engine/content/schema.h"
#include "engine/storage/prefs.h"
#include "modes/adventure/adventure_manager.h"
#include "modes/career/career_screen.h"

using namespace engine;

ENGINE_ASSET(LevelChangeData);

void LevelChangeData::Describe(Schema<LevelChangeData>& schema) {
  schema.Field("buildNumber", &LevelChangeData::buildNumber)
      .Optional("deleteAdventureRecords", &LevelChangeData::deleteAdventureRecords)
      .Optional("changedLevels", &LevelChangeData::changedLevels);
}

void LevelChangeData::Apply() const {
  if (Prefs::GetInt(PlayerPrefsMarker()) != 0) return;
  Log::Info("Applying all changes from build: {}", buildNumber);
  CareerScreen::ApplyChanges(*this);
  AdventureManager::ApplyChanges(*this);
  // Written only after both modes are done: if either throws, the next call runs both again.
  Prefs::SetInt(PlayerPrefsMarker(), 1);
  Prefs::Save();
}
