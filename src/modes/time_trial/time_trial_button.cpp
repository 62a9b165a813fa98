/*
 * Shows one time trial track as either open, with its best time and stars, or locked, and forwards
 * a press to the time trial screen. One of the two Init methods has to run first, as they supply
 * the level and track that the press reports.
 */
#include "modes/time_trial/time_trial_button.h"

#include "engine/content/schema.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "modes/time_trial/time_trial_screen.h"
#include "race/game_mode_manager.h"

ENGINE_COMPONENT(TimeTrialButton);

void TimeTrialButton::Describe(engine::Schema<TimeTrialButton>& schema) {
  schema.Field("unlockedGO", &TimeTrialButton::unlockedGO)
      .Field("lockedGO", &TimeTrialButton::lockedGO)
      .Field("timeText", &TimeTrialButton::timeText)
      .Field("trackText", &TimeTrialButton::trackText)
      .Field("goldStar", &TimeTrialButton::goldStar)
      .Field("silverStar", &TimeTrialButton::silverStar)
      .Field("starsParent", &TimeTrialButton::starsParent)
      .Field("starImages", &TimeTrialButton::starImages)
      .Action("OnClick", &TimeTrialButton::OnClick);
}

void TimeTrialButton::InitUnlocked(int level, int track, engine::Duration bestTime, bool finished, int stars) {
  levelIndex = level;
  trackIndex = track;
  // The best time is ignored unless the track was finished.
  timeText->SetText(finished ? GameModeManager::FormatTimeMSF(bestTime) : "DNF");
  unlockedGO->SetActive(true);
  lockedGO->SetActive(false);
  trackText->SetText(std::to_string(track + 1));
  starsParent->SetActive(stars > 0);
  // With three images and 2 stars the sprites are gold, gold, silver; with 0 stars the whole row
  // is hidden above.
  for (int i = 0; i < engine::Count(starImages); ++i) starImages[i]->SetSprite(i < stars ? goldStar : silverStar);
}

void TimeTrialButton::InitLocked(int level, int track) {
  // Stored for a locked track too, because OnClick sends them without looking at the lock.
  levelIndex = level;
  trackIndex = track;
  lockedGO->SetActive(true);
  unlockedGO->SetActive(false);
  trackText->SetText(std::to_string(track + 1));
  starsParent->SetActive(false);
}

void TimeTrialButton::OnClick() {
  if (TimeTrialScreen::Instance) TimeTrialScreen::Instance->SelectLevel(levelIndex, trackIndex);
}
