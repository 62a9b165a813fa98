/*
 * Shows one map of a list either as unlocked, with its best time and stars, or as locked, and
 * passes a click on to the list's screen. One of the two Init methods must run first, since it
 * stores the level that OnClick hands over. A locked button still takes clicks:
 * LastManStandingScreen::SelectLevel decides what they do.
 */
#include "modes/last_man_standing/last_man_standing_button.h"

#include "engine/content/schema.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "modes/last_man_standing/last_man_standing_screen.h"
#include "race/game_mode_manager.h"

ENGINE_COMPONENT(LastManStandingButton);

void LastManStandingButton::Describe(engine::Schema<LastManStandingButton>& schema) {
  schema.Field("mapNameText", &LastManStandingButton::mapNameText)
      .Field("thumbnailFrame", &LastManStandingButton::thumbnailFrame)
      .Field("unlockedObject", &LastManStandingButton::unlockedObject)
      .Field("runTimeText", &LastManStandingButton::runTimeText)
      .Field("activeStars", &LastManStandingButton::activeStars)
      .Field("inactiveStars", &LastManStandingButton::inactiveStars)
      .Field("lockedObject", &LastManStandingButton::lockedObject)
      .Action("OnClick", &LastManStandingButton::OnClick);
}

void LastManStandingButton::InitUnlocked(const std::string& mapName, int level, int finishPlace, float time) {
  mapNameText->SetText(mapName);
  // A time of 0 stands for no result and reads DNF.
  runTimeText->SetText(time > 0 ? GameModeManager::FormatTimeMSF(time) : "DNF");
  levelIndex = level;
  unlockedObject->SetActive(true);
  lockedObject->SetActive(false);
  // Place 1 gives 4 - 1 = 3 stars and place 3 gives one; place 0 and places from 4 on give none.
  const int stars = finishPlace >= 1 && finishPlace <= 3 ? 4 - finishPlace : 0;
  for (int i = 0; i < engine::Count(activeStars); ++i) {
    activeStars[i]->SetActive(i < stars);
    // The list of inactive stars may be shorter than the active one, hence the index check.
    if (engine::HasIndex(inactiveStars, i)) inactiveStars[i]->SetActive(!activeStars[i]->IsActive());
  }
}

void LastManStandingButton::InitLocked(const std::string& mapName, int level) {
  mapNameText->SetText(mapName);
  levelIndex = level;
  lockedObject->SetActive(true);
  unlockedObject->SetActive(false);
}

void LastManStandingButton::OnClick() {
  if (LastManStandingScreen::Instance) LastManStandingScreen::Instance->SelectLevel(levelIndex);
}
