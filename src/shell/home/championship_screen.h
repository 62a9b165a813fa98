#pragma once

#include "shell/home/menu_panel.h"

class MenuScrollManager;
class MenuScrollPanelActivator;
namespace engine {
class Text;
}

// The level selector. It keeps the pager's online pages shut until the player is connected, up to date and signed in.
class ChampionshipScreen : public MenuPanel {
 public:
  static constexpr auto noInternetMessage = "This game mode requires internet connection!";
  static constexpr auto wrongAppVersionMessage = "Please update the game to play championship!";

  static inline engine::Ref<ChampionshipScreen> Instance;

  static void Describe(engine::Schema<ChampionshipScreen>& schema);
  // -1 until the panel is first shown.
  static int AppVersion() { return appVersion; }

  engine::Ref<MenuPanel> BackPanel() const override { return {}; }

 private:
  enum class Gate { Open, Waiting, Offline, Outdated };

  void OnEnable() override;
  void OnFrame() override;

  static Gate CheckGate();

  static inline int appVersion = -1;

  engine::Ref<MenuScrollManager> scrollManager;
  engine::Ref<MenuScrollPanelActivator> careerPanel, flagHunterPanel, timeTrialPanel, quickTourPanel;
  engine::Ref<engine::Object> errorMessage, waitMessage;
  engine::Ref<engine::Text> errorMessageText;
};
