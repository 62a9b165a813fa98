/*
 * Shows the result of a weekly challenge race and leads on to its ranking or back home. Enabling
 * the panel fixes the challenge and its ranking id, fills the summary from the car controller and
 * the race manager, and starts a coroutine that holds the ranking menu back until the upload is
 * over. The new-record badge is set while the best run is shown and read again for analytics, so
 * those two steps must keep their order.
 */
#include "modes/weekly_challenge/weekly_challenge_game_over.h"

#include "economy/counters/shop_gui.h"
#include "economy/popups/game_over_gift_popup.h"
#include "economy/skins/car_picture.h"
#include "economy/skins/customization.h"
#include "engine/content/schema.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "modes/common/best_run.h"
#include "modes/common/result_widgets.h"
#include "modes/weekly_challenge/weekly_challenge.h"
#include "modes/weekly_challenge/weekly_challenge_controller.h"
#include "modes/weekly_challenge/weekly_challenge_manager.h"
#include "race/game_manager.h"
#include "race/racing_controller.h"
#include "server/analytics.h"
#include "shell/garage/vehicle_selector.h"
#include "shell/home/home_manager.h"
#include "shell/map_list/map_list.h"
#include "shell/ranking/career_ranking_menu.h"
#include "vehicle/car_controller.h"

ENGINE_COMPONENT(WeeklyChallengeGameOver);

void WeeklyChallengeGameOver::Describe(engine::Schema<WeeklyChallengeGameOver>& schema) {
  using Self = WeeklyChallengeGameOver;
  schema.Field("summaryPanel", &Self::summaryPanel)
      .Field("rankingMenu", &Self::rankingMenu)
      .Field("mapList", &Self::mapList)
      .Field("collectedCoinText", &Self::collectedCoinText)
      .Field("collectedExpText", &Self::collectedExpText)
      .Field("mapNameText", &Self::mapNameText)
      .Field("mapPreview", &Self::mapPreview)
      .Field("bestTimeCar", &Self::bestTimeCar)
      .Field("currentCar", &Self::currentCar)
      .Field("bestTimeText", &Self::bestTimeText)
      .Field("currentTimeText", &Self::currentTimeText)
      .Field("newRecordGO", &Self::newRecordGO)
      .Field("giftPopup", &Self::giftPopup)
      .Action("OpenRanking", &Self::OpenRanking)
      .Action("GarageButton", &Self::GarageButton);
}

WeeklyChallengeManager& WeeklyChallengeGameOver::Manager() {
  // The cast to a reference throws std::bad_cast if the active manager is of another mode, so
  // callers must know that a weekly challenge is on.
  return dynamic_cast<WeeklyChallengeManager&>(*GameManager::ActiveManager());
}

bool WeeklyChallengeGameOver::IsNewRecord(bool bestFinished, float bestTime, bool finished, float time) {
  return BestRun::IsNew(finished, time, bestFinished, bestTime);
}

void WeeklyChallengeGameOver::OnEnable() {
  // This test comes before Manager() is used, because in another mode the cast there would fail.
  if (GameManager::ActiveGameMode() != GameMode::WeeklyChallenge ||
      GameManager::ActiveOverlay() == GameModeOverlay::QuickTour) {
    return Owner().SetActive(false);
  }
  challenge = Manager().Challenge();
  // Taken once and kept, so that the ranking opened later is the one of this race even if the week
  // changes meanwhile.
  levelName = WeeklyChallengeController::Instance->GetChallengeUploadID(*challenge);
  HomeManager::HasShownGameOver = true;
  ShowSummary();
  StartRoutine(WaitForUpload(CarController::Instance->ReachedFinishLine()));
}

void WeeklyChallengeGameOver::ShowSummary() {
  summaryPanel->SetActive(true);
  rankingMenu->Close();
  mapNameText->SetText(challenge->DisplayName());
  mapPreview->SetSprite(mapList->GetMap(GameManager::SelectedLevel()).sprite);

  const bool finished = CarController::Instance->ReachedFinishLine();
  const float time = CarController::Instance->RecordingTime();
  // A negative index means that no car is selected, and the picture is then left as it is.
  if (VehicleSelector::SelectedCarIngame >= 0) currentCar->ShowSelected();
  currentTimeText->SetText(FormatResultTime(finished, time));
  // Must run before the outcome is worked out below, since it sets the badge that is read there.
  ShowBestRun(finished, time);

  collectedCoinText->SetText(std::to_string(shop_GUI::Instance->guiCoins));
  collectedExpText->SetText(std::to_string(shop_GUI::Instance->guiExp));
  giftPopup->Close();
  // An unfinished run is "DNF" whatever the badge says. A finished run with no earlier one to beat
  // is "FIN", because ShowBestRun hides the badge in that case.
  const char* outcome = !finished ? "DNF" : newRecordGO->IsActive() ? "FIN_Record" : "FIN";
  Analytics::Log("challenge_finished_" + challenge->UniqueID(), "finished", outcome);
}

void WeeklyChallengeGameOver::ShowBestRun(bool finished, float time) {
  const auto& best = Manager().BestRun();
  // With no run from the server, or none received yet, this run stands in as the best one and is
  // not called a record.
  if (!best) {
    bestTimeCar->ShowSelected();
    bestTimeText->SetText(FormatResultTime(finished, time));
    return newRecordGO->SetActive(false);
  }
  // A recording that cannot be read still has its car and time; an unknown car has no picture.
  if (!bestTimeCar->ShowRun(*best)) {
    const int car = best->data.car;
    const auto& cars = Customization::Cars();
    // The index comes from the server's data, so it is checked against the local car list before
    // use. The car is then shown with its default paint and wheels.
    if (engine::HasIndex(cars, car)) {
      bestTimeCar->Show(car, cars[car].defaultPaintID,
                        Customization::GetWheelIndex(Customization::GetDefaultWheel(car)));
    }
  }
  bestTimeText->SetText(FormatResultTime(best->data.finished, best->data.runtime));
  newRecordGO->SetActive(IsNewRecord(best->data.finished, best->data.runtime, finished, time));
}

engine::Routine WeeklyChallengeGameOver::WaitForUpload(bool finished) {
  // An unfinished run skips this wait. The active manager is tested first, because Manager()
  // dereferences it.
  if (finished) co_await engine::Until([] { return GameManager::ActiveManager() && Manager().UploadFinished(); });
  co_await engine::NextFrame();
  rankingMenu->SetInitializeAllowed(true);
}

void WeeklyChallengeGameOver::OpenRanking() {
  summaryPanel->SetActive(false);
  // Uses the ranking id fixed in OnEnable, not one built at the moment of the click.
  rankingMenu->Open(challenge->DisplayName(), levelName, nullptr, RankingType::Challenge);
}

void WeeklyChallengeGameOver::GarageButton() { racing_controller::Home(); }

void WeeklyChallengeGameOver::OnFocus(bool) { GarageButton(); }
