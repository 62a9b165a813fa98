/*
 * Keeps one panel of the main menu current and sets the top bar from it. Openers other than the
 * level selector's go through SwitchTo, which may refuse; MakeCurrent then hides the other panels
 * and records the new one, and the opener itself shows it. Back asks the current panel where it
 * leads and runs the matching opener. OnFrame polls the back key and sets the buttons afresh, so a
 * change of currentPanel reaches the bar without a further call.
 */
#include "shell/home/home_manager.h"

#include "ads/ad_manager.h"
#include "economy/upgrades/upgrade_car.h"
#include "economy/wallet/money_handler.h"
#include "economy/xp/xp_level_display.h"
#include "engine/content/schema.h"
#include "engine/core/enum.h"
#include "engine/ui/button.h"
#include "engine/ui/ui.h"
#include "modes/weekly_challenge/weekly_challenge_screen.h"
#include "shell/audio/sound_manager.h"
#include "shell/constants.h"
#include "shell/garage/vehicle_selector.h"
#include "shell/home/championship_screen.h"
#include "shell/home/menu_scroll_manager.h"
#include "shell/home/popup_window.h"
#include "shell/paint_shop/customization_manager.h"
#include "shell/ranking/career_ranking_menu.h"
#include "shell/settings/settings_gui.h"
#include "store/store_menu.h"
#include "vehicle/skills/skill_card_screen.h"

using engine::Ref;

ENGINE_COMPONENT(HomeManager);

void HomeManager::Describe(engine::Schema<HomeManager>& schema) {
  // OpenWeeklyChallenges and OpenRanking are overloaded, so their casts pick the version without
  // parameters; a bare member pointer would be ambiguous.
  schema.Field("levelSelectorPanel", &HomeManager::levelSelectorPanel)
      .Field("garagePanel", &HomeManager::garagePanel)
      .Field("upgradePanel", &HomeManager::upgradePanel)
      .Field("storePanel", &HomeManager::storePanel)
      .Field("customizationPanel", &HomeManager::customizationPanel)
      .Optional("careerRankingPanel", &HomeManager::careerRankingPanel)
      .Field("skillCardPanel", &HomeManager::skillCardPanel)
      .Optional("fortuneWheelPanel", &HomeManager::fortuneWheelPanel)
      .Optional("weeklyChallengeScreen", &HomeManager::weeklyChallengeScreen)
      .Field("topBar", &HomeManager::topBar)
      .Field("backButton", &HomeManager::backButton)
      .Field("garageButton", &HomeManager::garageButton)
      .Field("settingsButton", &HomeManager::settingsButton)
      .Field("storeButton", &HomeManager::storeButton)
      .Field("skillsButton", &HomeManager::skillsButton)
      .Field("rankingButton", &HomeManager::rankingButton)
      .Field("spinningWheelButton", &HomeManager::spinningWheelButton)
      .Action("OpenLevelSelector", &HomeManager::OpenLevelSelector)
      .Action("OpenGarage", &HomeManager::OpenGarage)
      .Action("OpenCustomization", &HomeManager::OpenCustomization)
      .Action("OpenStore", &HomeManager::OpenStore)
      .Action("OpenSkillCards", &HomeManager::OpenSkillCards)
      .Action("OpenFortuneWheel", &HomeManager::OpenFortuneWheel)
      .Action("OpenWeeklyChallenges", static_cast<void (HomeManager::*)()>(&HomeManager::OpenWeeklyChallenges))
      .Action("OpenCareerRanking", &HomeManager::OpenCareerRanking)
      .Action("OpenRanking", static_cast<void (HomeManager::*)()>(&HomeManager::OpenRanking))
      .Action("Back", &HomeManager::Back)
      .Action("SettingPanel", &HomeManager::SettingPanel)
      .Action("sound_click", &HomeManager::sound_click);
}

bool HomeManager::SwitchTo(const Ref<MenuPanel>& panel) {
  // A panel that is absent is refused here, so the openers can use theirs without a null test once
  // this returns true.
  if (XPLevelDisplay::isShowingProgress || !panel) return false;
  MakeCurrent(panel);
  return true;
}

void HomeManager::MakeCurrent(const Ref<MenuPanel>& panel) {
  // The upgrade panel is not in this list, so a switch does not hide it. A new panel must be added
  // here, or it stays visible behind the next one.
  const Ref<MenuPanel> panels[] = {levelSelectorPanel, garagePanel,    storePanel,        customizationPanel,
                                   careerRankingPanel, skillCardPanel, fortuneWheelPanel, weeklyChallengeScreen};
  for (const auto& other : panels) {
    // The panel being opened is skipped, so opening the current panel again does not close it
    // first.
    if (other && other != panel) other->Hide();
  }
  currentPanel = panel;
}

void HomeManager::OpenLevelSelector() {
  // Goes round SwitchTo because this is the fallback of Back and of the first frame, which need a
  // panel that cannot be refused.
  MakeCurrent(levelSelectorPanel);
  levelSelectorPanel->Owner().SetActive(true);
}

void HomeManager::OpenGarage(bool allowStart) {
  if (!SwitchTo(garagePanel)) return;
  // Set only after the switch succeeded, so a refused call leaves the flag as it was.
  UpgradeCar::AllowStartGame = allowStart;
  garagePanel->Owner().SetActive(true);
}

void HomeManager::OpenCustomization() {
  if (SwitchTo(customizationPanel)) customizationPanel->Open(VehicleSelector::SelectedCarIngame);
}

void HomeManager::OpenStore() {
  // Read before SwitchTo overwrites currentPanel. With no current panel yet, the store is given
  // the level selector as the one before it.
  const Ref<MenuPanel> previous = currentPanel ? currentPanel : Ref<MenuPanel>(levelSelectorPanel);
  if (SwitchTo(storePanel)) storePanel->Open(previous);
}

void HomeManager::OpenSkillCards() {
  if (SwitchTo(skillCardPanel)) skillCardPanel->Owner().SetActive(true);
}

void HomeManager::OpenFortuneWheel() {
  if (SwitchTo(fortuneWheelPanel)) fortuneWheelPanel->Owner().SetActive(true);
}

void HomeManager::OpenWeeklyChallenges() {
  const Ref<WeeklyChallengeScreen> screen = weeklyChallengeScreen.As<WeeklyChallengeScreen>();
  // With no challenge shown yet it only says so, and the menu stays as it is.
  if (!screen || !screen->Challenge()) return screen ? screen->Open() : void();
  if (SwitchTo(weeklyChallengeScreen)) screen->Open();
}

void HomeManager::OpenWeeklyChallenges(const Ref<WeeklyChallenge>& challenge) {
  if (SwitchTo(weeklyChallengeScreen)) weeklyChallengeScreen.As<WeeklyChallengeScreen>()->Open(challenge);
}

void HomeManager::OpenCareerRanking() {
  if (SwitchTo(careerRankingPanel)) careerRankingPanel->Open();
}

void HomeManager::OpenRanking(std::string title, std::string rankingID, Ref<MenuPanel> backPanel, RankingType type) {
  if (SwitchTo(careerRankingPanel)) careerRankingPanel->Open(title, rankingID, backPanel, type);
}

void HomeManager::OpenTimeSprintRanking(int gameIndex, const std::string& rankingID, Ref<MenuPanel> backPanel) {
  // OpenRanking replaces currentPanel, so the panel the player came from has to be kept first for
  // the ad choice below.
  const Ref<MenuPanel> previous = currentPanel;
  OpenRanking(engine::Format("Level {}", gameIndex), rankingID, std::move(backPanel), RankingType::Challenge);
  if (!AdManager::Instance) return;
  // The test of previous keeps an empty reference from matching an empty storePanel.
  const bool fromStore = previous && previous == storePanel.OrNull();
  const bool fromGarage = previous && previous == garagePanel.OrNull();
  // Coming from the store shows the ad without asking CanShowInterstitial, coming from the garage
  // asks first, and coming from elsewhere shows none.
  if (fromStore || (fromGarage && AdManager::Instance->CanShowInterstitial())) AdManager::Instance->ShowInterstitial();
}

void HomeManager::OpenRanking() {
  // Career and Adventure are also the two pages for which UpdateTopBar shows the ranking button. A
  // page that gains a board has to be added in both places.
  const MenuPanelID page = MenuScrollManager::Instance->ActivePanelID();
  if (page == MenuPanelID::Career) {
    OpenRanking(Constants::CareerRankingTitle, Constants::CareerRankingID, levelSelectorPanel, RankingType::Career);
  } else if (page == MenuPanelID::Adventure) {
    OpenRanking(Constants::AdventureRankingTitle, Constants::AdventureRankingID, levelSelectorPanel,
                RankingType::Adventure);
  } else {
    engine::Log::Error("Unhandled menu panel id: {}", engine::EnumName(page));
  }
}

void HomeManager::Back() {
  try {
    // Runs first because the next line judges the panel that Back has arrived at. Reaching the
    // level selector withdraws the leave to start a race from the garage.
    OpenBackPanel();
    if (currentPanel == levelSelectorPanel.OrNull()) UpgradeCar::AllowStartGame = false;
    TryShowInterstitial();
  } catch (const std::exception& error) {
    // A failure in a panel's BackPanel or opener ends at the level selector, so the player is not
    // left on a half-switched menu.
    engine::Log::Error("{}", error.what());
    OpenLevelSelector();
  }
}

void HomeManager::OpenBackPanel() {
  const Ref<MenuPanel> target = currentPanel ? currentPanel->BackPanel() : nullptr;
  // An empty target, or one equal to the current panel, matches nothing and falls through to the
  // level selector at the end.
  const auto is = [&](const Ref<MenuPanel>& panel) { return target && target != currentPanel && target == panel; };
  // Each return goes through the panel's own opener, so its setup runs again. The garage gets the
  // flag's present value, which therefore survives a detour to another panel.
  if (is(garagePanel)) return OpenGarage(UpgradeCar::AllowStartGame);
  if (is(storePanel)) return OpenStore();
  if (is(customizationPanel)) return OpenCustomization();
  if (is(careerRankingPanel)) return OpenCareerRanking();
  if (is(skillCardPanel)) return OpenSkillCards();
  if (is(weeklyChallengeScreen)) return OpenWeeklyChallenges();
  if (is(fortuneWheelPanel)) return OpenFortuneWheel();
  OpenLevelSelector();
}

void HomeManager::TryShowInterstitial() {
  // AdManager::Instance is not touched unless a result screen was shown and ads are enabled.
  if (HasShownGameOver && AdManager::AdsEnabled() && AdManager::Instance->CanShowInterstitial())
    AdManager::Instance->ShowInterstitial();
}

void HomeManager::ChangeCoin(int amount) {
  // The amount is taken away: 500 coins and an amount of 120 leave 380. Saturating arithmetic
  // stops at the type's limit instead of wrapping round.
  MoneyHandler::SetCoins(engine::SaturatingSubtract(MoneyHandler::Coins(), amount));
}

void HomeManager::AddCoin(int amount) { MoneyHandler::SetCoins(engine::SaturatingAdd(MoneyHandler::Coins(), amount)); }

void HomeManager::SettingPanel() { settings_GUI::load(); }

void HomeManager::sound_click() { SoundManager::play_scale(SoundManager::Instance->click, 1); }

void HomeManager::OnFrame() {
  // Handled before UpdateTopBar, so the buttons match the panel that Back opened within the same
  // frame.
  if (engine::Input::WentDown(engine::Key::Escape) && IsBackKeyOurs()) Back();
  UpdateTopBar();
}

// Not while a popup, an ad or the loading screen is up, or a close button has taken the key.
bool HomeManager::IsBackKeyOurs() const {
  return PopupWindow::AllHidden() && engine::Ui::TapPoint(*topBar) &&
         std::ranges::none_of(engine::Button::WithKeys(), &engine::Button::IsPressed);
}

void HomeManager::UpdateTopBar() {
  // Being true implies a current panel, which is what lets the lines below dereference it. While
  // the XP bar fills, these buttons all go dark.
  const bool shown = currentPanel && !XPLevelDisplay::isShowingProgress;
  const bool selecting = shown && currentPanel == levelSelectorPanel.OrNull();
  backButton->SetActive(shown && currentPanel->ShowBackButton());
  garageButton->SetActive(shown && currentPanel->ShowGarageButton());
  settingsButton->SetActive(shown && currentPanel->ShowSettingsButton());
  storeButton->SetActive(shown && currentPanel->ShowStoreButton());
  // Reads the state that the back button was given a few lines above, so that line must stay
  // first.
  skillsButton->SetActive(selecting && !backButton->IsActive());
  spinningWheelButton->SetActive(selecting);

  const MenuScrollManager& pager = *MenuScrollManager::Instance;
  const bool ranked = pager.ActivePanelID() == MenuPanelID::Adventure || pager.ActivePanelID() == MenuPanelID::Career;
  // Hidden while the pager is busy, so a press does not ask for the board of a page that is being
  // left.
  rankingButton->SetActive(selecting && ranked && !pager.IsBusy());
}
