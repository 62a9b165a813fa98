// How Home takes the player back into a running quick tour.

#include "economy/skins/customization.h"
#include "engine/scene/routine.h"
#include "modes/quick_tour/quick_tour.h"
#include "modes/quick_tour/quick_tour_game_over.h"
#include "race/game_manager.h"
#include "server/user_manager.h"
#include "shell/garage/vehicle_selector.h"
#include "shell/home/home_manager.h"
#include "shell/popups/loading_screen.h"

using engine::Log;

// True is returned only after ContinueQuickTour has been called. The exits that leave no tour
// behind allow login again; the ShowGarageFirst exit does not, as its tour lives on.
bool HomeManager::ResumeQuickTour() {
  if (!QuickTour::Data) QuickTour::Load();
  if (!QuickTour::Data) {
    UserManager::SetLoginAllowed(true);
    return false;
  }
  if (QuickTour::Data->IsQuickTourFinished()) {
    // Settled before the delete, because the prize is worked out from the tour that DeleteData
    // removes.
    QuickTourGameOver::SettleClosedTour();
    QuickTour::DeleteData();
    UserManager::SetLoginAllowed(true);
    Log::Info("Quick Tour finished, data deleted.");
    return false;
  }
  // The garage is about to open on the tour, which it has yet to start.
  if (ShowGarageFirst) return false;
  const QuickTour::QuickTourData& tour = *QuickTour::Data;
  // This test follows the ShowGarageFirst exit, so a tour the garage has yet to start is not
  // deleted for having no car.
  if (tour.car < 0) {
    QuickTour::DeleteData();
    UserManager::SetLoginAllowed(true);
    Log::Info("Quick Tour invalid, data deleted.");
    return false;
  }
  VehicleSelector::SelectCarIngame(tour.car);
  Customization::SelectedCar = tour.car;
  Customization::SelectedPaint = tour.paint;
  Customization::SelectedWheel = tour.wheel;
  ContinueQuickTour();
  return true;
}

void HomeManager::ContinueQuickTour() {
  if (!QuickTour::Data) return Log::Error("Quick Tour: nothing to continue");
  // The level has to be chosen before the loading screen is asked for, since that is given
  // GameManager's selected level.
  QuickTour::SelectLevel(QuickTour::Data->NextLevelIndex());
  if (!LoadingScreen::IsShowing()) LoadingScreen::LoadQuickTour(GameManager::SelectedLevel());
  StartRoutine(ResumeQuickTourRace());
}

engine::Routine HomeManager::ResumeQuickTourRace() {
  LoadingScreen& loading = *LoadingScreen::Instance;
  // Removing before adding keeps a single subscription if this runs twice, so one stop cannot
  // start the game twice.
  loading.OnStopped.Remove(this, &HomeManager::OnLoadingScreenStopped);
  loading.OnStopped.Add(this, &HomeManager::OnLoadingScreenStopped);
  co_await engine::Frames(2);
  const double start = engine::Time::Real();
  co_await WaitForLogin();
  co_await engine::NextFrame();
  // However soon the login came, the reel has its spin.
  if (const double waited = engine::Time::Real() - start; waited < minLoadingScreenRoll) {
    co_await engine::RealSeconds(static_cast<float>(minLoadingScreenRoll - waited));
  }
  // The screen may have gone during the waits, so Instance is read again instead of using the
  // reference from the start.
  if (!LoadingScreen::Instance) co_return;
  if (LoadingScreen::IsShowing() && LoadingScreen::Instance->LoadType() == LoadingScreen::LoadingType::QuickTour) {
    LoadingScreen::Instance->Stop();
  } else {
    // With no quick tour reel to stop, the event is raised by hand so that OnLoadingScreenStopped
    // still starts the race.
    LoadingScreen::Instance->OnStopped.Raise();
  }
}

void HomeManager::OnLoadingScreenStopped() {
  // Unsubscribed first, so a later stop of the loading screen does not start another race.
  LoadingScreen::Instance->OnStopped.Remove(this, &HomeManager::OnLoadingScreenStopped);
  GameManager::StartGame();
}
