/*
 * Fetches the recorded runs for a race and then loads its level. `StartGame` checks the
 * connection, a routine on the live instance waits for the login to settle, and `StartGameAsync`
 * asks the server and stores the answers. Those answers are static, so they outlive the change of
 * scene, until the next loader is created. Failures after the wait all go through `GiveUp`, which
 * brings the menu back.
 */
#include "race/launcher/championship_loader.h"

#include "engine/content/schema.h"
#include "engine/net/http.h"
#include "engine/scene/scenes.h"
#include "modes/quick_tour/quick_tour.h"
#include "race/game_manager.h"
#include "server/api.h"
#include "server/user_manager.h"
#include "shell/home/home_manager.h"
#include "shell/popups/loading_screen.h"

using engine::Log;

ENGINE_COMPONENT(ChampionshipLoader);

namespace {

// The garage has put the player's own choice of race aside for the try.
void EndTryOut() {
  // Pops only a try-out, so failure paths can call this for any race without disturbing another
  // mode.
  if (GameManager::ActiveOverlay() == GameModeOverlay::TryVehicle) GameManager::PopRaceMode();
}

// Leaves a loading screen that is already up alone; otherwise a tour gets its own screen for the
// selected level.
void CoverScreen() {
  if (LoadingScreen::IsShowing()) return;
  const bool onTour = GameManager::ActiveOverlay() == GameModeOverlay::QuickTour;
  onTour ? LoadingScreen::LoadQuickTour(GameManager::SelectedLevel()) : LoadingScreen::Load();
}

}  // namespace

void ChampionshipLoader::Describe(engine::Schema<ChampionshipLoader>& schema) {
  schema.Field("checkInternetPopup", &ChampionshipLoader::checkInternetPopup);
}

void ChampionshipLoader::OnCreate() {
  Instance = this;
  Opponents.reset();
  PlayerBestRun.reset();
  checkInternetPopup->SetActive(false);
}

void ChampionshipLoader::StartGame(wire::GetOpponentsRequest request, int levelBuildIndex, int levelSection) {
  // Turns the level's name into the track's id before handing over, since the other overload sends
  // `request.level` to the server as it is.
  request.level = GameModeManager::CreateTrackName(request.level, levelSection);
  StartGame(std::move(request), levelBuildIndex);
}

void ChampionshipLoader::StartGame(wire::GetOpponentsRequest request, int levelBuildIndex) {
  // With no connection nothing is fetched. If the loading screen is up, it has to be taken down
  // again; if not, only a try-out needs to end.
  if (!engine::Http::IsReachable()) return LoadingScreen::IsShowing() ? GiveUp() : EndTryOut();
  Log::Info("ChampionshipLoader: StartGame");
  // The request is moved into the closure because the fetch runs frames later, after this call has
  // returned.
  FetchAfterLogin([request = std::move(request), levelBuildIndex] { StartGameAsync(request, levelBuildIndex); });
}

void ChampionshipLoader::FetchAfterLogin(std::function<void()> fetch) {
  // Needs a live `Instance`. Stopping the older wait first means that two quick starts do not both
  // go on to fetch.
  Instance->StopAllRoutines();
  if (!LoadingScreen::IsShowing()) LoadingScreen::Load();
  Instance->StartRoutine(WaitForLogin(std::move(fetch)));
}

engine::Routine ChampionshipLoader::WaitForLogin(std::function<void()> fetch) {
  Log::Info("ChampionshipLoader: Wait for login");
  if (!API::Instance) co_await engine::Frames(2);
  co_await engine::Until([] { return !UserManager::LoginInProgress(); });
  co_await engine::NextFrame();
  // Begins only after the login has ended, as the user's record may still be updating then. A
  // missing user manager counts as finished, so the wait cannot hang on it.
  co_await engine::Until([] { return !UserManager::Instance || !UserManager::Instance->UpdateUserInProgress(); });
  fetch();
}

engine::Task<> ChampionshipLoader::StartGameAsync(wire::GetOpponentsRequest request, int levelBuildIndex) {
  // Tested again because the connection may have gone during the wait for the login.
  if (!engine::Http::IsReachable()) co_return GiveUp();
  Log::Info("ChampionshipLoader: StartGameAsync");
  Opponents = co_await API::Instance->GetOpponents(request);
  // Only a missing answer is a failure, and it also discards a saved tour. An empty list of
  // opponents passes, and the race loads without any.
  if (!Opponents) {
    Log::Error("Cannot get opponents!");
    if (QuickTour::SaveFileExists()) QuickTour::DeleteData();
    co_return GiveUp();
  }
  Log::Info("Opponents: {}", Opponents->size());
  for (const wire::ChampionshipObject& opponent : *Opponents) Log::Info("Opponent: {}", opponent.user.data.name);

  if (!UserManager::UserExists()) {
    Log::Error("Cannot get the best run: nobody is signed in!");
    co_return GiveUp();
  }
  // The result is not tested: a player without an earlier run still gets the race.
  PlayerBestRun = co_await API::Instance->GetChampionship(UserManager::User()->id, request.level);
  CoverScreen();
  engine::Scenes::Load(levelBuildIndex);
}

void ChampionshipLoader::GiveUp() {
  if (LoadingScreen::IsShowing()) LoadingScreen::Instance->Close();
  EndTryOut();
  // Without a loader in the scene there is no popup to show, so the Home scene is loaded instead.
  if (!Instance) return engine::Scenes::Load("Home");
  Instance->checkInternetPopup->SetActive(true);
  // A series that resumes opens no panel.
  if (const auto home = HomeManager::Instance; home && !home->CurrentPanel()) home->OpenLevelSelector();
}
