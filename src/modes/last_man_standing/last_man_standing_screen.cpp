/*
 * Lists the levels of the mode, locked or with their best results, and starts a single race on the
 * one chosen. Each time the screen is enabled it makes itself the Instance that the buttons call
 * and refreshes its buttons. A click then comes back through SelectLevel, which either shows the
 * unlock message or sets the race up and opens the garage.
 */
#include "modes/last_man_standing/last_man_standing_screen.h"

#include "engine/content/schema.h"
#include "engine/storage/prefs.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "modes/last_man_standing/last_man_standing_button.h"
#include "modes/last_man_standing/last_man_standing_manager.h"
#include "race/game_manager.h"
#include "shell/home/home_manager.h"
#include "shell/map_list/map_data.h"
#include "track/level.h"

ENGINE_COMPONENT(LastManStandingScreen);

void LastManStandingScreen::Describe(engine::Schema<LastManStandingScreen>& schema) {
  schema.Field("levels", &LastManStandingScreen::levels)
      .Field("scroll", &LastManStandingScreen::scroll)
      .Field("mapData", &LastManStandingScreen::mapData)
      .Field("lockedMessageObject", &LastManStandingScreen::lockedMessageObject)
      .Field("lockedMessageText", &LastManStandingScreen::lockedMessageText)
      .Optional("descriptor", &LastManStandingScreen::descriptor)
      .Action("OnScrollPositionChange", &LastManStandingScreen::OnScrollPositionChange);
}

void LastManStandingScreen::OnEnable() {
  Instance = this;
  // Content may leave the descriptor out; it and the manager are obtained once and kept for later
  // visits.
  if (!descriptor) {
    descriptor = GameModeDescriptor::Load(GameMode::LastManStanding).As<LastManStandingDescriptor>();
  }
  if (!manager) manager = descriptor->CreateManager();
  UpdateTrackData();
}

// A level past the end of the map data counts as locked, so a surplus button shows as locked with
// an empty name.
bool LastManStandingScreen::IsUnlocked(int level) const {
  return engine::HasIndex(mapData->list_data, level) && mapData->list_data[level].IsUnlocked();
}

std::string LastManStandingScreen::MapName(int level) const {
  if (!engine::HasIndex(mapData->list_data, level) || !mapData->list_data[level].level) return "";
  return mapData->list_data[level].level->DisplayName();
}

void LastManStandingScreen::UpdateTrackData() {
  scroll->SetVerticalPosition(1);
  for (int i = 0; i < engine::Count(levels); ++i) {
    if (!IsUnlocked(i)) {
      levels[i]->InitLocked(MapName(i), i);
      continue;
    }
    const auto best = LastManStandingManager::GetLevelFinishData(LastManStandingManager::CreateLMSLevelName(i));
    // Without a stored result, place 0 and time 0 make the button show DNF and no stars.
    levels[i]->InitUnlocked(MapName(i), i, best ? best->finishPlace : 0, best ? best->runTime : 0);
  }
}

void LastManStandingScreen::SelectLevel(int level) {
  if (!IsUnlocked(level)) {
    lockedMessageText->SetText(engine::Format("Unlock <color=#FBD81E>{0}</color> in adventure mode!", MapName(level)));
    lockedMessageObject->SetActive(true);
    return;
  }
  // The overlay None marks a single race, the case in which LastManStandingGameOver pays out by
  // itself.
  GameManager::ChangeRaceMode(descriptor, manager, GameModeOverlay::None);
  GameManager::SetSelectedLevel(level);
  HomeManager::Instance->OpenGarage(true);
  manager->UpdateDifficulty();
}

void LastManStandingScreen::OnScrollPositionChange(engine::Vec2 position) {
  engine::Prefs::SetFloat("LastManStandingScroll", position.y);
}
