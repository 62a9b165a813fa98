/*
 * Holds the online pages back until the game is connected, up to date and logged in. Each frame
 * CheckGate returns the first condition that is not met, and OnFrame turns it into page
 * restrictions and an error or wait message. The gate is not stored between frames, so the pages
 * open and close by themselves as the connection or login changes.
 */
#include "shell/home/championship_screen.h"

#include "ads/ad_manager.h"
#include "engine/content/schema.h"
#include "engine/net/http.h"
#include "engine/storage/prefs.h"
#include "engine/ui/text.h"
#include "server/api.h"
#include "server/user_manager.h"
#include "shell/home/home_manager.h"
#include "shell/home/menu_scroll_manager.h"

ENGINE_COMPONENT(ChampionshipScreen);

void ChampionshipScreen::Describe(engine::Schema<ChampionshipScreen>& schema) {
  schema.Inherit<MenuPanel>()
      .Field("scrollManager", &ChampionshipScreen::scrollManager)
      .Field("careerPanel", &ChampionshipScreen::careerPanel)
      .Field("flagHunterPanel", &ChampionshipScreen::flagHunterPanel)
      .Field("timeTrialPanel", &ChampionshipScreen::timeTrialPanel)
      .Field("quickTourPanel", &ChampionshipScreen::quickTourPanel)
      .Field("errorMessage", &ChampionshipScreen::errorMessage)
      .Field("errorMessageText", &ChampionshipScreen::errorMessageText)
      .Field("waitMessage", &ChampionshipScreen::waitMessage);
}

void ChampionshipScreen::OnEnable() {
  Instance = this;
  // Needed before the OnFrame call below, because CheckGate compares it with the version the ad
  // data asks for.
  appVersion = HomeManager::ParseAppVersion();
  OnFrame();
  engine::Prefs::SetInt("ChampTutorialPointerShown", 1);
}

auto ChampionshipScreen::CheckGate() -> Gate {
  // Tested first, so a lost connection shows as an error and not as an endless wait for the steps
  // below.
  if (!engine::Http::IsReachable()) return Gate::Offline;
  if (!API::IsInitialized()) {
    // Reached on each check until the API reports that it is initialized, so Start can be called
    // many times in a row.
    if (API::Instance) API::Instance->Start();
    return Gate::Waiting;
  }
  const auto& ads = AdManager::Instance;
  if (!ads || !ads->MediationData()) return Gate::Waiting;
  // An equal version passes: if 42 is required, 41 is outdated and 42 goes on to the login test.
  if (appVersion < ads->MediationAppVersion()) return Gate::Outdated;
  if (!UserManager::IsLoggedIn() || UserManager::LoginInProgress()) return Gate::Waiting;
  if (API::Instance) return Gate::Open;
  engine::Log::Error("API Instance is null!");
  return Gate::Waiting;
}

void ChampionshipScreen::OnFrame() {
  const Gate gate = CheckGate();
  for (const auto& page : {careerPanel, flagHunterPanel, timeTrialPanel, quickTourPanel}) {
    // All four pages are restricted together, whichever is in view. The messages below depend on
    // the active panel as well.
    page->IsRestricted = gate != Gate::Open;
  }

  // Messages wait until the scroll has settled, so they do not flash up over pages that are only
  // passing by.
  const bool need = scrollManager->ActivePanelNeedsInternet() && !scrollManager->IsAutoScrolling() &&
                    !scrollManager->IsDraggingHorizontal();
  const bool refused = gate == Gate::Offline || gate == Gate::Outdated;
  if (refused) errorMessageText->SetText(gate == Gate::Offline ? noInternetMessage : wrongAppVersionMessage);
  errorMessage->SetActive(need && refused);
  waitMessage->SetActive(need && gate == Gate::Waiting);
}
