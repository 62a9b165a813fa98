#include "modes/time_trial/time_trial_game_over.h"

#include "engine/content/schema.h"
#include "engine/ui/text.h"
#include "modes/common/result_widgets.h"
#include "modes/time_trial/time_trial_manager.h"
#include "race/game_manager.h"
#include "race/result/game_over_gui.h"

ENGINE_COMPONENT(TimeTrialGameOver);

void TimeTrialGameOver::Describe(engine::Schema<TimeTrialGameOver>& schema) {
  schema.Inherit<RaceResultView>()
      .Field("targetTimeText", &TimeTrialGameOver::targetTimeText)
      .Field("currentTimeText", &TimeTrialGameOver::currentTimeText)
      .Field("stars", &TimeTrialGameOver::stars)
      .Field("newRecordGO", &TimeTrialGameOver::newRecordGO);
}

TimeTrialManager& TimeTrialGameOver::Manager() {
  return dynamic_cast<TimeTrialManager&>(*GameManager::ActiveManager());
}

void TimeTrialGameOver::Fill() {
  engine::Log::Info("Time Trial end panel opened");
  const int position = Manager().GetFinishPosition();
  stars->set_stars(Finished() ? Manager().GetStarsForPosition() : 0);
  currentTimeText->SetText(FormatResultTime(Finished(), RaceTime()));
  targetTimeText->SetText(GameModeManager::FormatTimeMSF(Manager().GoldTime()));

  Reward reward = FinishReward(engine::Format("TimeTrialPlace{0}", position));
  newRecordGO->SetActive(false);
  if (Under(GameModeOverlay::None) || Under(GameModeOverlay::TimeSprint)) Pay(reward.coins, reward.experience);
  Present(position, reward);
  if (Finished() && (Under(GameModeOverlay::None) || Under(GameModeOverlay::Career))) CountTowardsNitroGift();
}
