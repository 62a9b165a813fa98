/*
 * Lists the time-trial tracks and prepares a race on the chosen one. OnEnable sets up the
 * descriptor and one reusable manager, then UpdateTrackData fills the rows with best times from
 * the API and stars from the local record. SelectLevel either explains that a map is locked or
 * passes the mode, section and level on and opens the garage. Rows and mapData are matched by
 * index alone, so both lists need the same order.
 */
#include "modes/time_trial/time_trial_screen.h"

#include "engine/content/schema.h"
#include "engine/storage/prefs.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "modes/time_trial/time_trial_button.h"
#include "modes/time_trial/time_trial_manager.h"
#include "race/game_manager.h"
#include "server/api.h"
#include "shell/home/home_manager.h"
#include "shell/map_list/map_data.h"
#include "track/level.h"

ENGINE_COMPONENT(TimeTrialScreen);

void TimeTrialScreen::LevelGroup::Describe(engine::Schema<LevelGroup>& schema) {
  schema.Field("level", &LevelGroup::level)
      .Field("levelNameText", &LevelGroup::levelNameText)
      .Field("track0", &LevelGroup::track0)
      .Field("track1", &LevelGroup::track1)
      .Field("track2", &LevelGroup::track2);
}

void TimeTrialScreen::Describe(engine::Schema<TimeTrialScreen>& schema) {
  schema.Field("levels", &TimeTrialScreen::levels)
      .Field("scroll", &TimeTrialScreen::scroll)
      .Field("mapData", &TimeTrialScreen::mapData)
      .Field("lockedMessageObject", &TimeTrialScreen::lockedMessageObject)
      .Field("lockedMessageText", &TimeTrialScreen::lockedMessageText)
      .Optional("descriptor", &TimeTrialScreen::descriptor)
      .Action("OnScrollPositionChange", &TimeTrialScreen::OnScrollPositionChange);
}

void TimeTrialScreen::OnEnable() {
  Instance = this;
  if (!descriptor) descriptor = GameModeDescriptor::Load(GameMode::TimeTrial).As<TimeTrialDescriptor>();
  // Created once and kept when the screen is enabled again. Section 0 is only a start value, which
  // SelectLevel replaces.
  if (!manager) manager = descriptor->CreateManager(0);
  UpdateTrackData();
}

bool TimeTrialScreen::IsUnlocked(int level) const {
  // An index beyond the map list counts as locked.
  return engine::HasIndex(mapData->list_data, level) && mapData->list_data[level].IsUnlocked();
}

std::string TimeTrialScreen::MapName(int level) const {
  if (!engine::HasIndex(mapData->list_data, level) || !mapData->list_data[level].level) return "";
  return mapData->list_data[level].level->DisplayName();
}

void TimeTrialScreen::UpdateTrackData() {
  scroll->SetVerticalPosition(1);
  static const std::map<std::string, API::RuntimeObject> kNoRuns;
  // Without an API instance the map is empty, and unlocked tracks are filled as if they had no
  // stored run.
  const auto& runs = API::Instance ? API::Instance->Runtimes() : kNoRuns;
  for (int i = 0; i < engine::Count(levels); ++i) {
    const LevelGroup& row = levels[i];
    row.levelNameText->SetText(row.level ? row.level->DisplayName() : "");
    const engine::Ref<TimeTrialButton> tracks[] = {row.track0, row.track1, row.track2};
    for (int t = 0; t < 3; ++t) {
      if (!IsUnlocked(i)) {
        tracks[t]->InitLocked(i, t);
        continue;
      }
      const std::string trackID = GameModeManager::CreateTrackName(i, t);
      const auto run = runs.find(trackID);
      // A track without a stored run gets an object made from its id alone.
      const API::RuntimeObject stored = run == runs.end() ? API::RuntimeObject{trackID} : run->second;
      // A record's stars field starts at -1, so the value is raised to 0 for display.
      tracks[t]->InitUnlocked(i, t, GameModeManager::SecondsToTimeSpan(stored.runtime), stored.finished,
                              std::max(0, TimeTrialManager::GetLevelStars(trackID)));
    }
  }
}

void TimeTrialScreen::SelectLevel(int level, int track) {
  // Returns before the manager or the GameManager is changed, so an earlier selection stays in
  // force.
  if (!IsUnlocked(level)) {
    lockedMessageText->SetText(engine::Format("Unlock <color=#FBD81E>{0}</color> in adventure mode!", MapName(level)));
    lockedMessageObject->SetActive(true);
    return;
  }
  // This changes the screen's one manager, so the latest selection decides the section.
  manager->SetSection(track);
  GameManager::ChangeRaceMode(descriptor, manager, GameModeOverlay::None);
  GameManager::SetSelectedLevel(level);
  // The manager's FetchTargets reads this value as the category of its request.
  GameManager::SelectedDifficulty = "normal";
  HomeManager::Instance->OpenGarage(true);
}

void TimeTrialScreen::OnScrollPositionChange(engine::Vec2 position) {
  engine::Prefs::SetFloat("TimeTrialScroll", position.y);
}
