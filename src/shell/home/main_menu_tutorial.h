#pragma once

#include "engine/scene/component.h"

// Explains upgrades when the garage first offers them, unless the player has bought one already.
class MainMenuTutorial : public engine::Component {
 public:
  static void Describe(engine::Schema<MainMenuTutorial>& schema);

 private:
  void OnFirstFrame() override;
  void OnFrame() override;

  engine::Ref<engine::Object> upgradeTutorialPanel, upgradePointerHand;
};
