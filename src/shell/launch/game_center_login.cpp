/*
 * Passes through the entry scene without asking anything: both components load the scene that
 * launch::SceneAfterEntry picks, GameCenterLogin on creation and UserTrackingAuthorization on its
 * first frame. GameCenterLogin also stores its enable flag in the preferences first.
 */
#include "shell/launch/game_center_login.h"

#include "engine/content/schema.h"
#include "engine/scene/scenes.h"
#include "engine/storage/prefs.h"
#include "shell/launch/launch_route.h"

ENGINE_COMPONENT(GameCenterLogin);
ENGINE_COMPONENT(UserTrackingAuthorization);

void GameCenterLogin::Describe(engine::Schema<GameCenterLogin>& schema) {
  schema.Field("enableGameCenter", &GameCenterLogin::enableGameCenter)
      .Field("mainPanel", &GameCenterLogin::mainPanel)
      .Field("waitPanel", &GameCenterLogin::waitPanel)
      .Field("noGameCenterPanel", &GameCenterLogin::noGameCenterPanel)
      .Action("Back", &GameCenterLogin::Back);
}

void GameCenterLogin::LoadNextScene() {
  engine::Log::Info("GameCenterLogin: LoadNextScene");
  engine::Prefs::SetInt("GameCenterEnabled", enableGameCenter);
  engine::Prefs::Save();
  engine::Scenes::Load(launch::SceneAfterEntry());
}

void GameCenterLogin::SwitchToPanel(const engine::Ref<engine::Object>& panel) {
  // At most the given panel stays active; one that is none of the three hides them all.
  for (const auto& each : {waitPanel, noGameCenterPanel, mainPanel}) each->SetActive(each == panel);
}

void GameCenterLogin::OnFrame() {
  isReadyToLoadNextScene = true;
  // Tested before the switch below, so a frame that finds the wait panel hidden only shows it, and
  // a later frame asks for the load.
  if (waitPanel->IsActive()) LoadNextScene();
  SwitchToPanel(waitPanel);
}

void UserTrackingAuthorization::LoadNextScene() {
  isLoading = true;
  engine::Log::Info("UserTrackingAuthorization: LoadNextScene");
  engine::Scenes::Load(launch::SceneAfterEntry());
}
