#pragma once

#include "engine/scene/component.h"

// Leads on from the entry scene. There is no platform sign-in to wait for.
class GameCenterLogin : public engine::Component {
 public:
  static void Describe(engine::Schema<GameCenterLogin>& schema);

  void LoadNextScene();
  void SwitchToPanel(const engine::Ref<engine::Object>& panel);
  void Back() { SwitchToPanel(mainPanel); }

  bool isReadyToLoadNextScene = false;

 private:
  void OnCreate() override { LoadNextScene(); }
  void OnFrame() override;

  bool enableGameCenter = false;
  engine::Ref<engine::Object> mainPanel, waitPanel, noGameCenterPanel;
};

// The same, for a platform that asks before tracking. The desktop does not.
class UserTrackingAuthorization : public engine::Component {
 public:
  static bool IsIos14OrHigher() { return false; }

  void LoadNextScene();
  void RequestAuthorizationTracking() {}
  void CheckStatus() {}

  bool isLoading = false;

 private:
  void OnFirstFrame() override { LoadNextScene(); }
};
