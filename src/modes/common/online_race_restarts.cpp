// OnlineRaceManager's offers to drive a failed race of a series again.

#include "ads/ad_manager.h"
#include "economy/wallet/money_handler.h"
#include "modes/common/online_race_manager.h"
#include "modes/quick_tour/quick_tour.h"
#include "race/game_manager.h"
#include "race/popups/continue_popup.h"
#include "vehicle/car_controller.h"

using engine::Log;

namespace {

bool CanShowVideo() { return AdManager::Instance && AdManager::Instance->CanShowRewarded(); }

}  // namespace

// False means that an offer is open; its OnClose carries the stop on later. A finish, or an offer
// already declined, goes straight through.
bool OnlineRaceManager::BeforeCarStopped(StopType type) {
  if (type == StopType::Finished || continueSkipped) return true;
  switch (GameManager::ActiveOverlay()) {
    case GameModeOverlay::Career:
      return !(rules.restartsInCareer && OfferCareerRestart(type));
    case GameModeOverlay::QuickTour:
      return !(rules.restartsOnTour && OfferTourRestart(type));
    default:
      return true;
  }
}

// The tour's continues are spent on crashes only. A player who can neither watch a video nor pay for one has none.
bool OnlineRaceManager::OfferTourRestart(StopType type) {
  if (!QuickTour::Data) return false;
  QuickTour::QuickTourData& tour = *QuickTour::Data;
  // Without a way to pay, the count drops to zero, which the next test then refuses.
  if (!CanShowVideo() && MoneyHandler::Coins() < MoneyHandler::continueCoinPrice) tour.continuesLeft = 0;
  if (type != StopType::Crashed || tour.continuesLeft <= 0) return false;
  OfferRestart(
      type, true,
      [] {
        // Tested again because the answer comes later, when the tour may be gone.
        if (QuickTour::Data) --QuickTour::Data->continuesLeft;
      },
      [] {
        if (QuickTour::Data) QuickTour::Data->continuesLeft = 0;
      });
  QuickTour::Save();
  return true;
}

bool OnlineRaceManager::OfferCareerRestart(StopType type) {
  // A booster goes before a video, and is used up only if the player accepts.
  if (player->ReviveBooster) {
    OfferRestart(type, false, [car = player] { car->UseReviveBooster(); });
  } else if (CanShowVideo()) {
    OfferRestart(type, true, {});
  } else {
    return false;
  }
  return true;
}

void OnlineRaceManager::OfferRestart(StopType type, bool forVideo, std::function<void()> pay,
                                     std::function<void()> decline) {
  using Method = ContinuePopup::ContinueMethod;
  // Ends the failed attempt's recording, and its upload, before a restart can begin a new one.
  AfterCarStopped();
  const auto offer = ContinuePopup::ShowPopup(forVideo ? Method::RestartVideo : Method::Restart);
  // The callbacks run after this method has returned, so they hold the manager through a reference
  // of their own.
  const engine::Ref self = this;
  offer->OnContinue = [self, pay = std::move(pay)] {
    Log::Info("Continue race? Yes");
    self->player->Repair();
    if (pay) pay();
    GameManager::Instance->RestartLevel();
    self->raceEnded = false;
  };
  offer->OnClose = [self, type, decline = std::move(decline)] {
    Log::Info("Continue race? No");
    if (decline) decline();
    // Must be set before the stop is repeated below, or BeforeCarStopped would make the offer
    // again.
    self->continueSkipped = true;
    GameManager& hub = *GameManager::Instance;
    // Anything but a crash is an empty tank here, since BeforeCarStopped lets a finish through
    // without an offer.
    type == StopType::Crashed ? hub.OnCarStoppedAfterCrash(*self->player)
                              : hub.OnCarStoppedAfterFuelEmpty(*self->player);
  };
}
