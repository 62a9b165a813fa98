/*
 * Takes the player from the result of one tour race to the next race, or through the summary to
 * the prize and home. Enabling the view books the race in the tour and saves it; NextButton then
 * decides between another race, the summary and an early end. ShowFinishPanel works out the
 * outcome and pays it, and FinishQuickTour deletes the tour. SettleClosedTour pays the same
 * outcome for a tour that was closed before that panel. The paid mark in QuickTour keeps the two
 * paths from paying twice.
 */
#include "modes/quick_tour/quick_tour_game_over.h"

#include "ads/ad_manager.h"
#include "economy/counters/shop_gui.h"
#include "economy/skins/car_picture.h"
#include "economy/skins/customization.h"
#include "engine/content/schema.h"
#include "engine/storage/prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "modes/common/result_widgets.h"
#include "modes/deferred_race/deferred_race_manager.h"
#include "modes/last_man_standing/last_man_standing_manager.h"
#include "modes/quick_tour/quick_tour.h"
#include "race/game_manager.h"
#include "race/player.h"
#include "race/racing_controller.h"
#include "server/analytics.h"
#include "server/user_manager.h"
#include "shell/garage/vehicle_selector.h"
#include "shell/persistence/generic_save_data.h"
#include "vehicle/car_controller.h"

using engine::Count;
using engine::Format;
using engine::Log;

ENGINE_COMPONENT(QuickTourGameOver);

void QuickTourGameOver::Describe(engine::Schema<QuickTourGameOver>& schema) {
  using Self = QuickTourGameOver;
  schema.Inherit<SeriesResult>()
      .Field("leavePopup", &Self::leavePopup)
      .Field("resultsPanel", &Self::resultsPanel)
      .Field("titleText", &Self::titleText)
      .Field("rows", &Self::rows)
      .Field("resultsLeaveButton", &Self::resultsLeaveButton)
      .Field("background", &Self::background)
      .Field("normalBackgroundSprite", &Self::normalBackgroundSprite)
      .Field("failedBackgroundSprite", &Self::failedBackgroundSprite)
      .Field("playerCar", &Self::playerCar)
      .Action("NextButton", &Self::NextButton)
      .Action("LeaveButton", &Self::LeaveButton)
      .Action("ConfirmLeaveButton", &Self::ConfirmLeaveButton)
      .Action("ShowResultsPanel", &Self::ShowResultsPanel)
      .Action("ShowSummaryPanel", &Self::ShowSummaryPanel)
      .Action("ShowFinishPanel", &Self::ShowFinishPanel)
      .Action("FinishQuickTour", &Self::FinishQuickTour);
}

QuickTourGameOver::FinalPlace QuickTourGameOver::GetFinalPlace(int sumOfPlaces) {
  // The highest sum of places that still earns each final place. A sum of 8 passes 4 and 7 but not
  // 10, so it gives place 3. The loop stops at index 5, so the place never exceeds 6: a sum of 19
  // is still sixth but takes reward 7.
  static constexpr int kHighestSums[] = {4, 7, 10, 13, 16, 18};
  int index = 0;
  while (index < 5 && sumOfPlaces > kHighestSums[index]) ++index;
  const int place = index + 1;
  // Beyond the last sum, the sixth place takes the seventh reward.
  const int reward = sumOfPlaces > kHighestSums[5] ? 7 : place;
  return {place, PlaceText(place), RewardName("QuickTour", reward)};
}

void QuickTourGameOver::OnEnable() {
  // Another mode's result is not for this view, so it switches itself off before touching the
  // tour.
  if (GameManager::ActiveOverlay() != GameModeOverlay::QuickTour) return Owner().SetActive(false);
  showInterstitial = false;
  leavePopup->SetActive(false);
  ShowResultsPanel();
  // ShowResultsPanel has booked the race in memory only; a save ahead of it would write the tour
  // without this result.
  QuickTour::Save();
  if (QuickTour::IsLastLevel()) OfferGem();
}

void QuickTourGameOver::ShowPanel(const Go& panel) {
  for (const Go& each : {resultsPanel, summaryPanel, finishPanel}) each->SetActive(each == panel);
}

void QuickTourGameOver::ShowResultsPanel() {
  ShowPanel(resultsPanel);
  const CarController& car = *CarController::Instance;
  const bool reached = car.ReachedFinishLine();

  std::vector<StandingsRow::Entry> places;
  const std::shared_ptr<GameModeManager>& mode = GameManager::ActiveManager();
  if (const auto race = std::dynamic_pointer_cast<DeferredRaceManager>(mode)) {
    const RivalRaceManager::Racers racers = race->GetPlayerFinishPlaces();
    for (int i = 0; i < Count(racers); ++i) {
      // Six racers score 12, 10 and so on down to 2, by place alone.
      places.push_back({racers[i], racers[i]->ReachedFinishLine(), 2 * (Count(racers) - i)});
    }
  } else if (const auto flags = std::dynamic_pointer_cast<LastManStandingManager>(mode)) {
    // The points go by place and the descriptor's player count, not by the flag points of the race
    // itself.
    const int players = GameManager::ActiveDescriptor()->PlayerCount();
    const auto& trackers = flags->GetPlayerFinishPlaces();
    for (int i = 0; i < Count(trackers); ++i)
      places.push_back({trackers[i].Player, trackers[i].Finished, 2 * (players - i)});
  } else {
    return Log::Error("Unhandled game mode!");
  }
  StandingsRow::Fill(rows, places);
  const auto own = std::ranges::find_if(places, [](const auto& entry) { return entry.racer->IsLocalPlayer(); });
  const int place = static_cast<int>(own - places.begin()) + 1;

  if (!QuickTour::Data) return Log::Error("Quick Tour: no tour to book the race in");
  const QuickTour::QuickTourData& tour = *QuickTour::Data;
  // After the last race, or with no continue left, there is no further race to leave, and
  // NextButton sums up or ends the tour instead.
  resultsLeaveButton->SetActive(QuickTour::CurrentLevelIndex + 1 < tour.LevelCount() && tour.continuesLeft > 0);
  background->SetSprite(reached ? normalBackgroundSprite : failedBackgroundSprite);
  titleText->SetText(reached ? Format("QUICK TOUR {0}/{1}", QuickTour::CurrentLevelIndex + 1, tour.LevelCount())
                             : "QUICK TOUR FAILED");
  // Booked even when the car missed the finish line; showing this panel again just writes the same
  // entry once more.
  QuickTour::OnCurrentLevelFinished(place, car.RecordingTime());
}

void QuickTourGameOver::NextButton() {
  // Without a continue the tour ends here, with no summary and no prize.
  if (!QuickTour::Data || QuickTour::Data->continuesLeft <= 0) {
    if (QuickTour::Data) Log::Info("QuickTour.Data.ContinuesLeft: {0}", QuickTour::Data->continuesLeft);
    return FinishQuickTour();
  }
  if (QuickTour::Data->IsQuickTourFinished()) return ShowSummaryPanel();
  UserManager::SetLoginAllowed(false);
  // SelectLevel moves CurrentLevelIndex on, and the load below takes the new value.
  QuickTour::SelectLevel(QuickTour::CurrentLevelIndex + 1);
  racing_controller::LoadQuickTour(QuickTour::CurrentLevelIndex);
}

void QuickTourGameOver::LeaveButton() { leavePopup->SetActive(true); }

void QuickTourGameOver::ConfirmLeaveButton() {
  Analytics::Log("quicktour_leave", "level", std::to_string(QuickTour::CurrentLevelIndex + 1));
  // Leaving gives up the prize: the tour is deleted without being paid.
  FinishQuickTour();
}

void QuickTourGameOver::ShowSummaryPanel() {
  ShowPanel(summaryPanel);
  if (!QuickTour::Data) return;
  std::vector<Race> races;
  for (const auto& level : QuickTour::Data->levels)
    races.push_back({level.level, GameModeManager::FormatTimeMSF(level.time), level.finishPlace});
  ShowSummary(races);
}

QuickTourGameOver::Outcome QuickTourGameOver::TourOutcome() {
  int sum = 0;
  if (QuickTour::Data) {
    // Places 1, 3 and 4 sum to 8, a third place. An entry not yet raced holds -1 and would lower
    // the sum, so the races must be booked before this.
    for (const auto& level : QuickTour::Data->levels) sum = engine::SaturatingAdd(sum, level.finishPlace);
  }
  FinalPlace final = GetFinalPlace(sum);
  const SeriesPrize prize = QuickTour::PrizeFor(final.reward);
  return {sum, std::move(final), prize};
}

void QuickTourGameOver::Pay(const Outcome& outcome) {
  GameManager::GenericSave().SetLastQuickTourFinishPlace(outcome.final.place);
  GameManager::Save();
  if (!QuickTour::PrizePaid()) {
    // Prize and mark are both set before the preferences are saved below; a save between them
    // could leave a paid tour without its mark, and it would be paid again.
    outcome.prize.Pay();
    QuickTour::SetPrizePaid();
  }
  engine::Prefs::Save();
}

void QuickTourGameOver::SettleClosedTour() {
  // As the next button: with no continue left the tour ends without its summary, and without a prize.
  if (!QuickTour::Data || QuickTour::Data->continuesLeft <= 0 || QuickTour::PrizePaid()) return;
  const Outcome outcome = TourOutcome();
  Pay(outcome);
  Log::Info("Quick Tour: closed before its end, paid for place {}", outcome.final.place);
  // Home's counters took the wallet before it was paid into.
  if (shop_GUI::Instance) shop_GUI::Instance->init_value(false);
}

void QuickTourGameOver::ShowFinishPanel() {
  ShowPanel(finishPanel);
  const Outcome outcome = TourOutcome();
  Pay(outcome);
  ShowPrize(outcome.final.place, outcome.prize, CollectedCoins);
  if (const int car = VehicleSelector::SelectedCarIngame; car >= 0) {
    playerCar->Show(car, Customization::SelectedPaint, Customization::SelectedWheel);
  }
  // Only a tour that got as far as this panel asks for an advertisement on the way home.
  showInterstitial = true;
  Analytics::Log("quicktour_finished_" + GameManager::SelectedDifficulty, "score", std::to_string(outcome.sumOfPlaces));
}

void QuickTourGameOver::FinishQuickTour() {
  QuickTour::DeleteData();
  racing_controller::Home();
  // The exchange clears the request even when no advertisement can be shown.
  if (std::exchange(showInterstitial, false) && AdManager::Instance && AdManager::Instance->CanShowInterstitial()) {
    AdManager::Instance->ShowInterstitial();
  }
}
