#pragma once

#include "engine/scene/component.h"

class LevelUpUnlockPanel;
namespace engine {
class Text;
}

// Offers the coins of a level-up, for a video when there is one, and then has the level's unlock announced.
class LevelUpPanel : public engine::Component {
 public:
  static constexpr auto message = "XP LEVEL {0}";

  static void Describe(engine::Schema<LevelUpPanel>& schema);

  void Show(int level);
  void WatchVideo();
  void Collect();
  void Discard();

 private:
  void OnEnable() override { OnFrame(); }
  void OnFrame() override;

  void OnRewardEarned();
  // False when the level opened no mode and no car.
  bool AnnounceModeOrCar() const;
  std::optional<int> GetUnlockedCar() const;
  std::optional<int> GetUnlockedMap() const;

  engine::Ref<engine::Object> background, goldGO, coinGO, collectButton, videoButton;
  std::vector<float> backgroundItemWidths;
  engine::Ref<engine::Text> messageText, goldText, coinText;
  engine::Ref<LevelUpUnlockPanel> unlockPanel;
  int reachedLevel = 0;
};

// A reminder that level-up coins are waiting.
class LevelUpGUI : public engine::Component {
 public:
  static void Describe(engine::Schema<LevelUpGUI>& schema);

  void GoToLevelUpScreen();

 private:
  void OnFirstFrame() override;

  static inline bool shouldShowMessage = false;

  engine::Ref<engine::Object> messagePanel;
  engine::Ref<engine::Text> barText;
};
