/*
 * Fills one sprint's tile from its descriptor and its stored result, and passes presses on to the
 * sprint page or the ranking. The tile keeps no copy of the result: it is read from
 * TimeSprintScreen's shared record each time the tile is enabled, so a new best shows when the
 * list is next opened.
 */
#include "modes/time_sprint/time_sprint_track_button.h"

#include "engine/content/schema.h"
#include "engine/scene/motion.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "modes/time_sprint/time_sprint_level_descriptor.h"
#include "modes/time_sprint/time_sprint_screen.h"
#include "race/game_mode_manager.h"
#include "shell/home/championship_screen.h"
#include "shell/home/home_manager.h"
#include "shell/map_list/map_data.h"
#include "track/level.h"

using engine::Count;
using engine::Format;

ENGINE_COMPONENT(TimeSprintTrackButton);

void TimeSprintTrackButton::Describe(engine::Schema<TimeSprintTrackButton>& schema) {
  using Self = TimeSprintTrackButton;
  schema.Field("data", &Self::data)
      .Field("unlockedGO", &Self::unlockedGO)
      .Field("lockedGO", &Self::lockedGO)
      .Field("nameText", &Self::nameText)
      .Field("timeText", &Self::timeText)
      .Field("gameIDText", &Self::gameIDText)
      .Field("trackText", &Self::trackText)
      .Field("previewImage", &Self::previewImage)
      .Field("rankingButtonAnimator", &Self::rankingButtonAnimator)
      .Field("activeStars", &Self::activeStars)
      .Field("inactiveStars", &Self::inactiveStars)
      .Action("OnClick", &Self::OnClick)
      .Action("ShowRanking", &Self::ShowRanking);
}

bool TimeSprintTrackButton::IsUnlocked() const {
  // Without map data every sprint counts as locked.
  return map_data::Instance && map_data::Instance->IsMapUnlocked(data->Level()->Index());
}

void TimeSprintTrackButton::OnEnable() {
  // GetLevel does not load by itself, so without this a tile enabled before the page would show no
  // result.
  if (!TimeSprintScreen::Data) TimeSprintScreen::Load();
  const TimeSprintScreen::TimeSprintLevel* entry = TimeSprintScreen::GetLevel(data->GameIndex());
  const bool unlocked = IsUnlocked();
  nameText->SetText(data->Level()->DisplayName());
  previewImage->SetSprite(data->Level()->Preview());
  // Indices count from 0, the display from 1: index 0 reads "1/24".
  gameIDText->SetText(Format("{0}/{1}", data->GameIndex() + 1, TimeSprintScreen::itemCount));
  trackText->SetText(Format("TRACK {0}", data->Section() + 1));
  unlockedGO->SetActive(unlocked);
  lockedGO->SetActive(!unlocked);
  rankingButtonAnimator->SetEnabled(unlocked && data->GameIndex() == NewRecordGameIndex);
  // A locked tile leaves its time and stars as they were.
  if (!unlocked) return;
  const bool finished = entry && entry->finished;
  timeText->SetText(finished ? GameModeManager::FormatTimeMSF(entry->time) : "DNF");
  // Having no entry gives 0 stars, and a stored -1 likewise lights none.
  const int stars = entry ? entry->stars : 0;
  for (int i = 0; i < Count(activeStars); ++i) {
    // With 2 stars, positions 0 and 1 light up and position 2 shows its inactive star. The list of
    // inactive stars may be shorter, hence its own bound check.
    activeStars[i]->SetActive(i < stars);
    if (i < Count(inactiveStars)) inactiveStars[i]->SetActive(!activeStars[i]->IsActive());
  }
}

// The lock is asked for again at the press, not taken from the last refresh. A locked sprint is
// passed on too, since SelectLevel shows the message for it.
void TimeSprintTrackButton::OnClick() { TimeSprintScreen::Instance->SelectLevel(data, IsUnlocked()); }

void TimeSprintTrackButton::ShowRanking() {
  HomeManager& home = *HomeManager::Instance;
  home.OpenTimeSprintRanking(data->GameIndex(), TimeSprintScreen::GetGameName(*data), home.LevelSelectorPanel());
}
