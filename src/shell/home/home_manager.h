#pragma once

#include "shell/home/menu_panel.h"

class CareerRankingMenu;
class ChampionshipScreen;
class StoreMenu;
class CustomizationManager;
class SkillCardScreen;
class UpgradeCar;
class VehicleSelector;
class WeeklyChallenge;

// Runs the main menu: switches its panels and keeps the top bar in line. home_start.cpp decides where a visit begins.
class HomeManager : public engine::Component {
 public:
  static constexpr int CareerUnlockXPLevel = 0;
  static constexpr int AdventureUnlockXPLevel = 2;
  static constexpr int ChallengeUnlockXPLevel = 2;
  static constexpr int TimeSprintUnlockXPLevel = 2;
  static constexpr int QuickTourUnlockXPLevel = 6;
  // Real seconds that a resumed series waits for a login that has not begun.
  static constexpr float maxLoginWaitTime = 6;
  // Real seconds that the tour's reel spins at least.
  static constexpr float minLoadingScreenRoll = 2.2f;

  // Set before anything in the scene is created.
  static inline engine::Ref<HomeManager> Instance;
  // A result screen was shown since the last focus change.
  static inline bool HasShownGameOver = false;
  // The next visit opens the garage.
  static inline bool ShowGarageFirst = false;
  // Raised at the first frame of every visit.
  static inline engine::Event<> OnMenuLoaded;

  static void Describe(engine::Schema<HomeManager>& schema);
  // -1 when it cannot be read.
  static int ParseAppVersion();
  // The app version at the last visit; -1 for a new install.
  static int BundleID();

  // All openers but this one do nothing while the XP bar fills.
  void OpenLevelSelector();
  void OpenGarage(bool allowStart);
  void OpenCustomization();
  void OpenStore();
  void OpenSkillCards();
  void OpenFortuneWheel();

  // The challenge shown last.
  void OpenWeeklyChallenges();
  // Drives the started career run's current race, once the login is in.
  void ContinueCareerLevel();
  void OpenWeeklyChallenges(const engine::Ref<WeeklyChallenge>& challenge);

  // Reopens the last leaderboard.
  void OpenCareerRanking();
  void OpenRanking(std::string title, std::string rankingID, engine::Ref<MenuPanel> backPanel, RankingType type);
  // That of the pager's page.
  void OpenRanking();
  // A time sprint's board, titled by its game index; `rankingID` is TimeSprintScreen::GetGameName of the sprint.
  void OpenTimeSprintRanking(int gameIndex, const std::string& rankingID, engine::Ref<MenuPanel> backPanel);

  void Back();
  void TryShowInterstitial();

  // Into the next race of the running tour, behind the reel.
  void ContinueQuickTour();
  void OnLoadingScreenStopped();

  void ChangeCoin(int amount);
  void AddCoin(int amount);
  void SettingPanel();
  void sound_click();

  const engine::Ref<MenuPanel>& CurrentPanel() const { return currentPanel; }
  const engine::Ref<engine::Object>& BackButton() const { return backButton; }
  const auto& LevelSelectorPanel() const { return levelSelectorPanel; }
  const auto& GaragePanel() const { return garagePanel; }
  const auto& UpgradePanel() const { return upgradePanel; }
  const auto& StorePanel() const { return storePanel; }
  const auto& CustomizationPanel() const { return customizationPanel; }
  const auto& CareerRankingPanel() const { return careerRankingPanel; }
  const auto& SkillCardPanel() const { return skillCardPanel; }
  const auto& FortuneWheelPanel() const { return fortuneWheelPanel; }
  const auto& WeeklyChallengePanel() const { return weeklyChallengeScreen; }

 private:
  void OnPrepare() override { Instance = this; }
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnFocus(bool) override { HasShownGameOver = false; }

  // A saved tour, or else a saved career run, takes the player back into its next race: false when neither does.
  bool ResumeSavedRun();
  bool ResumeQuickTour();
  engine::Routine ResumeQuickTourRace();
  // Continues a saved career run behind the loading screen. False when there is none to continue.
  bool ResumeSeries();
  engine::Routine ResumeCareerRace();
  // At most maxLoginWaitTime for a login that is not under way; as long as one is.
  static engine::Routine WaitForLogin();

  // Hides the other panels and makes this one current, for the caller to open. False while the XP bar fills.
  bool SwitchTo(const engine::Ref<MenuPanel>& panel);
  void MakeCurrent(const engine::Ref<MenuPanel>& panel);
  void OpenBackPanel();
  bool IsBackKeyOurs() const;
  void UpdateTopBar();

  engine::Ref<ChampionshipScreen> levelSelectorPanel;

  engine::Ref<VehicleSelector> garagePanel;
  engine::Ref<UpgradeCar> upgradePanel;
  engine::Ref<CustomizationManager> customizationPanel;
  engine::Ref<SkillCardScreen> skillCardPanel;

  engine::Ref<StoreMenu> storePanel;

  engine::Ref<CareerRankingMenu> careerRankingPanel;

  engine::Ref<MenuPanel> fortuneWheelPanel;

  engine::Ref<MenuPanel> weeklyChallengeScreen;

  engine::Ref<engine::Object> topBar, backButton, garageButton, settingsButton, storeButton, skillsButton,
      rankingButton, spinningWheelButton;
  engine::Ref<MenuPanel> currentPanel;
};
