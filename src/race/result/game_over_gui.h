#pragma once

#include "race/result/result_view.h"

class GameOverGiftPopup;
class TipData;
namespace engine {
class Text;
}

// Its first three children are the stars.
class stars_3 : public engine::Component {
 public:
  void set_stars(int count);
};

// The screen after any race. It holds a group for each mode, whose view fills itself when shown; the adventure's
// group, with its chest, is run from here.
class game_over_GUI : public ResultView {
 public:
  using Go = engine::Ref<engine::Object>;
  using Label = engine::Ref<engine::Text>;

  static inline engine::Ref<game_over_GUI> Instance;

  static void Describe(engine::Schema<game_over_GUI>& schema);
  static bool IsShowing() { return Instance && Instance->Owner().IsActiveInTree(); }

  // Each opens a new copy.
  static void load(bool is_win, const std::string& message, int stars);
  static void LoadDeferredRace(bool isWin);
  static void LoadTimeTrial(bool isWin);
  static void LoadLastManStanding() { Open("last man standing", &game_over_GUI::lastManStandingGO); }
  static void LoadQuickTour() { Open("quick tour", &game_over_GUI::quickTourGO); }
  static void LoadWeeklyChallenge() { Open("weekly challenge", &game_over_GUI::weeklyChallengeGO); }

  void OpenChestButton();
  // The chest's reward is booked when the chest is shown, and paid when it is opened. Pays one that the app closed on
  // before it was opened; nothing when there is none.
  static void PayBookedChest();

  // The chest's reward has been collected.
  bool chestClosed = false;

 private:
  static game_over_GUI& Create();
  static game_over_GUI& Open(std::string_view modeName, Go game_over_GUI::*group);

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  bool OffersVideo() const override;

  void ShowAdventure(bool won, const std::string& message, int stars);
  struct ChestReward {
    int coins = 0;
    int experience = 0;
  };
  // Before a doubling by the video.
  static ChestReward ChestRewardOf(bool won);
  void BookChest() const;
  engine::Routine PresentChest();

  Go adventureGO, championshipGO, timeTrialGO, lastManStandingGO, quickTourGO, weeklyChallengeGO;
  Go timeTrialVictoryFX, careerVictoryFX;
  Go coin_icon, exp_icon;
  Label soft_txt, exp_txt;
  engine::Ref<GameOverGiftPopup> giftPopup;

  Go WIN_GROUP, FAILED_GROUP, effect_2_stars, effect_3_stars, doubleCoinGO;
  Go chest_group, openChestButton, chest_img_failed, chest_img_win;
  Label message_failed_txt, message_win_txt, distance_txt, record_txt, tipText;
  engine::Ref<stars_3> stars_3_;
  engine::Ref<TipData> tipData;

  bool is_win = false;
  bool chestOpened = false;
  // What the counters settle on, `timeLeft` real seconds after the chest has closed.
  int guiCoins = 0;
  int guiExp = 0;
  float timeLeft = 1.3f;
};
