/*
 * Fills the result view of a race and decides where its buttons lead. OnEnable hides the view when
 * another mode is active or a quick tour is on, and otherwise calls Fill. Present books a career
 * race before it shows the place and the reward. Under the Career overlay both exits go through
 * HandleCareerGameOver, which moves on to the next race or, after the last, opens the result of
 * the series.
 */
#include "modes/common/race_result_view.h"

#include "economy/counters/shop_gui.h"
#include "economy/popups/game_over_gift_popup.h"
#include "economy/wallet/money_handler.h"
#include "engine/content/schema.h"
#include "engine/ui/text.h"
#include "modes/career/career.h"
#include "modes/career/career_game_over.h"
#include "modes/common/result_widgets.h"
#include "modes/time_sprint/time_sprint_track_button.h"
#include "race/game_manager.h"
#include "race/racing_controller.h"
#include "server/user_manager.h"
#include "shell/home/home_manager.h"
#include "shell/persistence/generic_save_data.h"
#include "vehicle/car_controller.h"

void RaceResultView::Describe(engine::Schema<RaceResultView>& schema) {
  schema.Inherit<ResultView>()
      .Field("headline", &RaceResultView::headline)
      .Field("collectedCoinText", &RaceResultView::collectedCoinText)
      .Field("collectedExpText", &RaceResultView::collectedExpText)
      .Field("rewardCoinText", &RaceResultView::rewardCoinText)
      .Field("rewardExpText", &RaceResultView::rewardExpText)
      .Field("doubleCoinGO", &RaceResultView::doubleCoinGO)
      .Field("giftPopup", &RaceResultView::giftPopup)
      .Optional("careerGameOver", &RaceResultView::careerGameOver);
}

bool RaceResultView::Under(GameModeOverlay overlay) { return GameManager::ActiveOverlay() == overlay; }
bool RaceResultView::Finished() { return CarController::Instance->ReachedFinishLine(); }
float RaceResultView::RaceTime() { return CarController::Instance->RecordingTime(); }

RaceResultView::Reward RaceResultView::FinishReward(const std::string& name) {
  // An unfinished race earns nothing, whatever the name; a name without an effect gives the same
  // empty reward.
  const MoneyHandler::Effect* effect = Finished() ? MoneyHandler::GetEffect(name) : nullptr;
  return effect ? Reward{effect->coinAmount, effect->experience} : Reward{};
}

bool RaceResultView::BeatsBestRun() { return CareerGameOver::IsNewRecord(RaceTime(), Finished()); }

// Reads the current race, so it must run before HandleCareerGameOver moves the index on.
void RaceResultView::NoteCareerRecord() {
  if (Career::Data) TimeSprintTrackButton::NewRecordGameIndex = Career::Data->CurrentRace().LevelIndex();
}

void RaceResultView::OnEnable() {
  if (GameManager::ActiveGameMode() != mode || Under(GameModeOverlay::QuickTour)) return Owner().SetActive(false);
  Fill();
}

void RaceResultView::Present(int place, Reward reward) {
  Book(place);
  headline->Show(place, Finished());
  doubleCoinGO->SetActive(GameManager::WatchedDoubleCoinVideo);
  // Kept for the end of a series, when HandleCareerGameOver passes it to the career result.
  videoRewardExp = reward.experience;
  collectedCoinText->SetText(std::to_string(shop_GUI::Instance->guiCoins));
  collectedExpText->SetText(std::to_string(shop_GUI::Instance->guiExp));
  rewardCoinText->SetText(std::to_string(reward.coins));
  rewardExpText->SetText(std::to_string(reward.experience));
  ShowExits(true);
  HomeManager::HasShownGameOver = true;
  giftPopup->Close();
}

// Writes to whichever race is current, so it too belongs before the change of race. Outside a
// career nothing is booked.
void RaceResultView::Book(int place) {
  if (!Under(GameModeOverlay::Career) || !Career::Data) return;
  Career::Data->CurrentRace().SetFinish(place, Finished(), RaceTime());
  // Kept before the result shows, so that an app closed on it does not drive the race again.
  Career::Save();
}

void RaceResultView::CountTowardsNitroGift() {
  GenericSaveData& save = GameManager::GenericSave();
  // Saturating, so a huge stored count stays at its limit and does not overflow.
  const int count = engine::SaturatingAdd(save.NitroGiftGameOverCount(), 1);
  // A count one short of gameOversUntilGift becomes due now: the gift shows and 0 is stored. A
  // stored count already past the limit is due as well.
  const bool due = count >= GameOverGiftPopup::gameOversUntilGift;
  save.SetNitroGiftGameOverCount(due ? 0 : count);
  if (due) giftPopup->ShowNitro();
  GameManager::Save();
}

void RaceResultView::GarageButton() {
  Under(GameModeOverlay::Career) ? HandleCareerGameOver() : ResultView::GarageButton();
}

void RaceResultView::Leave() { Under(GameModeOverlay::Career) ? HandleCareerGameOver() : ResultView::Leave(); }

void RaceResultView::HandleCareerGameOver() {
  // Calls the base class by name, because this class's own Leave would come straight back here
  // under the Career overlay.
  if (!Career::Data) return ResultView::Leave();
  if (Career::Data->IsLastRace()) {
    // The schema lets a view go without this field, so a series can end on a view that has none;
    // the player then leaves the ordinary way.
    if (!careerGameOver) {
      engine::Log::Error("{} has no career result to show", Owner().Name());
      return ResultView::Leave();
    }
    Owner().SetActive(false);
    return careerGameOver->Show(videoRewardExp);
  }
  // Home goes straight on to the next race, on the login that it has.
  UserManager::SetLoginAllowed(false);
  // The index must change before Home is called, since Home starts the race that is current.
  Career::Data->ChangeCurrentRace(Career::Data->NextRaceIndex());
  racing_controller::Home();
}

// Within a career the record waits for the last race of the series; under other overlays it may
// show after each race.
bool RaceResultView::MayShowRecord() {
  return !Under(GameModeOverlay::Career) || !Career::Data || Career::Data->IsLastRace();
}
