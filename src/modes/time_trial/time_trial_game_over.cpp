/*
 * Fills the result panel after a time trial and settles what the run earns. Fill takes position
 * and stars from the active TimeTrialManager, builds the reward, lets BookSprint raise it for a
 * sprint record, and then pays and presents it. The reward travels by reference, so booking has to
 * come before Pay and Present, or a bonus would be neither paid nor shown.
 */
#include "modes/time_trial/time_trial_game_over.h"

#include "economy/skins/customization.h"
#include "economy/wallet/money_handler.h"
#include "engine/content/schema.h"
#include "engine/ui/text.h"
#include "modes/common/best_run.h"
#include "modes/common/result_widgets.h"
#include "modes/time_sprint/time_sprint_level_descriptor.h"
#include "modes/time_sprint/time_sprint_screen.h"
#include "modes/time_sprint/time_sprint_track_button.h"
#include "modes/time_trial/time_trial_manager.h"
#include "race/game_manager.h"
#include "race/result/game_over_gui.h"
#include "shell/garage/vehicle_selector.h"

ENGINE_COMPONENT(TimeTrialGameOver);

void TimeTrialGameOver::Describe(engine::Schema<TimeTrialGameOver>& schema) {
  schema.Inherit<RaceResultView>()
      .Field("targetTimeText", &TimeTrialGameOver::targetTimeText)
      .Field("currentTimeText", &TimeTrialGameOver::currentTimeText)
      .Field("stars", &TimeTrialGameOver::stars)
      .Field("newRecordGO", &TimeTrialGameOver::newRecordGO);
}

// A new best pays extra, and lets the sprint's ranking button draw the eye.
void TimeTrialGameOver::BookSprint(int position, Reward& reward) {
  const auto& sprint = TimeSprintScreen::SelectedLevelData;
  if (!sprint) return engine::Log::Error("Time sprint: no sprint is selected");
  const int game = sprint->GameIndex();
  const TimeSprintScreen::TimeSprintLevel* best = TimeSprintScreen::GetLevel(game);
  // The old best is read before OnLevelFinished takes this run. A level without an entry counts as
  // unfinished with time 0.
  if (BestRun::IsNew(Finished(), RaceTime(), best && best->finished, best ? best->time : 0)) {
    TimeSprintTrackButton::NewRecordGameIndex = game;
    newRecordGO->SetActive(true);
    if (const MoneyHandler::Effect* bonus = MoneyHandler::GetEffect("TimeSprintNewRecord")) {
      reward.coins = engine::SaturatingAdd(reward.coins, bonus->coinAmount);
      reward.experience = engine::SaturatingAdd(reward.experience, bonus->experience);
    }
  }
  TimeSprintScreen::OnLevelFinished(game, Finished(), position, RaceTime(), VehicleSelector::SelectedCarIngame,
                                    Customization::SelectedPaint, Customization::SelectedWheel);
}

TimeTrialManager& TimeTrialGameOver::Manager() {
  // The reference cast throws std::bad_cast when another mode's manager is active, so the panel
  // needs a time trial to be running.
  return dynamic_cast<TimeTrialManager&>(*GameManager::ActiveManager());
}

void TimeTrialGameOver::Fill() {
  engine::Log::Info("Time Trial end panel opened");
  const int position = Manager().GetFinishPosition();
  // GetStarsForPosition follows the clock alone, so without the Finished check a run that never
  // reached the line could still show stars.
  stars->set_stars(Finished() ? Manager().GetStarsForPosition() : 0);
  currentTimeText->SetText(FormatResultTime(Finished(), RaceTime()));
  targetTimeText->SetText(GameModeManager::FormatTimeMSF(Manager().GoldTime()));

  Reward reward = FinishReward(engine::Format("TimeTrialPlace{0}", position));
  // Hidden first, because BookSprint may switch it on.
  newRecordGO->SetActive(false);
  if (Under(GameModeOverlay::TimeSprint)) BookSprint(position, reward);
  // Under other overlays the reward is still presented, but not paid here.
  if (Under(GameModeOverlay::None) || Under(GameModeOverlay::TimeSprint)) Pay(reward.coins, reward.experience);
  Present(position, reward);
  if (Finished() && (Under(GameModeOverlay::None) || Under(GameModeOverlay::Career))) CountTowardsNitroGift();
}
