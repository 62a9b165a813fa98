/*
 * Declares the panel for a single challenge, which is filled by Open, kept current by OnFrame, and
 * left through StartGame or ShowRanking.
 */
#pragma once

#include "engine/core/color.h"
#include "engine/core/date.h"
#include "shell/home/menu_panel.h"

namespace engine {
class Image;
class Template;
class Text;
}  // namespace engine

class WeeklyChallenge;

// One challenge in full: its map, time left, cars, engine range, rewards and the player's rank. Starts its race.
class WeeklyChallengeScreen : public MenuPanel {
 public:
  // Seconds after each Open during which neither the start nor the video button is offered.
  static constexpr float lockTime = 1.5f;
  // Two rows of five.
  static constexpr int kMostCarsShown = 10;

  static inline engine::Ref<WeeklyChallengeScreen> Instance;

  static void Describe(engine::Schema<WeeklyChallengeScreen>& schema);
  // False as well while no screen has registered itself in Instance.
  static bool IsOpen() { return Instance && Instance->Owner().IsActiveInTree(); }
  // How many go into the first row and the second.
  static std::pair<int, int> SplitRows(int cars);

  engine::Ref<MenuPanel> BackPanel() const override { return backPanel; }
  const engine::Ref<WeeklyChallenge>& Challenge() const { return challenge; }

  void Open(engine::Ref<WeeklyChallenge> shown);
  // The challenge shown last.
  void Open();
  void StartGame();
  void WatchVideo();
  void ShowRanking();

 private:
  using Label = engine::Ref<engine::Text>;
  using Go = engine::Ref<engine::Object>;

  void OnPrepare() override { Instance = this; }
  void OnFrame() override;

  void ShowTime();
  void ShowButtons();
  void OnRewardEarned(int amount);
  void OnVideoClosed();
  void StartAfterVideo();
  engine::Routine Unlock();

  engine::Ref<MenuPanel> backPanel;
  Label challengeNameText;
  engine::Ref<engine::Image> mapImage;
  Label mapText;
  Go carLine1, carLine2;
  engine::Ref<engine::Template> carThumbnailTemplate;
  Label engineText;
  Label reward1Title, reward2Title, reward3Title, reward4Title, reward5Title, reward10Title, rewardLastTitle;
  Go reward1Parent, reward2Parent, reward3Parent, reward4Parent, reward5Parent, reward10Parent, rewardLastParent;
  engine::Ref<engine::Template> rewardPosterTemplate, carRewardTemplate;
  Label timeText, rankText;
  Go videoButton, startButton, waitMessage, noValidCarsMessage;
  engine::Color normalTimeColor, shortTimeColor;

  // Empty until the first Open; OnFrame does nothing while it is.
  engine::Ref<WeeklyChallenge> challenge;
  // Copied from the challenge in Open and not refreshed by the countdown, which compares it with
  // the server time each frame.
  engine::Date evaluationTime;
  // Both are filled in Open: the first feeds the thumbnails, the second decides in ShowButtons
  // whether the player can race.
  std::vector<int> availableCars, unlockedCars;
  bool locked = false;
  // These two are set by separate ad callbacks in either order; the race starts only when both are
  // true, and both are cleared then and before each video.
  bool videoClosed = false;
  bool rewardEarned = false;
};
