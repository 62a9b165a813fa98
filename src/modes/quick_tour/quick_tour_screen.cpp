/*
 * Shows what a quick tour pays and costs, and turns a free, coin or video start into a new tour
 * with the garage open on its first level. Each way of starting ends in StartNewQuickTour. The
 * video way is spread over two callbacks that share the flags rewardEarned and videoClosed: the
 * tour starts once both are set, in whichever order they come. The flags are cleared when the page
 * opens, when it closes and when a tour starts, so one video's state does not carry over to the
 * next.
 */
#include "modes/quick_tour/quick_tour_screen.h"

#include "ads/ad_manager.h"
#include "economy/counters/shop_gui.h"
#include "economy/wallet/money_handler.h"
#include "economy/xp/xp_level_display.h"
#include "engine/content/schema.h"
#include "engine/ui/text.h"
#include "modes/common/series_result.h"
#include "modes/quick_tour/quick_tour.h"
#include "race/game_manager.h"
#include "shell/audio/sound_manager.h"
#include "shell/game_controller.h"
#include "shell/home/home_manager.h"
#include "shell/persistence/generic_save_data.h"
#include "store/store_menu.h"

using engine::Log;

ENGINE_COMPONENT(QuickTourScreen);

namespace {

void Note(std::string_view line) {
  if (QuickTourScreen::loggingEnabled) Log::Info("{}", line);
}

// The order matters: Instance is used only after AdsReady has answered true.
bool VideoAvailable() { return AdManager::AdsReady() && AdManager::Instance->CanShowRewarded(); }

}  // namespace

void QuickTourScreen::Describe(engine::Schema<QuickTourScreen>& schema) {
  schema.Field("messageText", &QuickTourScreen::messageText)
      .Field("goldRewardText", &QuickTourScreen::goldRewardText)
      .Field("coinRewardText", &QuickTourScreen::coinRewardText)
      .Field("expRewardText", &QuickTourScreen::expRewardText)
      .Field("startPriceText", &QuickTourScreen::startPriceText)
      .Field("waitMessage", &QuickTourScreen::waitMessage)
      .Field("freeStartButton", &QuickTourScreen::freeStartButton)
      .Field("coinStartButton", &QuickTourScreen::coinStartButton)
      .Field("videoStartButton", &QuickTourScreen::videoStartButton)
      .Action("StartForFree", &QuickTourScreen::StartForFree)
      .Action("StartWithCoins", &QuickTourScreen::StartWithCoins)
      .Action("StartWithVideo", &QuickTourScreen::StartWithVideo);
}

void QuickTourScreen::OnCreate() {
  // The {0} in the message becomes the tour's default number of levels. These texts are set here
  // alone, so a change of prize or price while the page exists would not show.
  messageText->SetText(engine::Format(message, QuickTour::defaultLevelCount));
  const SeriesPrize prize = QuickTour::PrizeFor("QuickTour1");
  coinRewardText->SetText(MoneyHandler::FormatMoney(prize.coins));
  goldRewardText->SetText(MoneyHandler::FormatMoney(prize.golds));
  expRewardText->SetText(MoneyHandler::FormatMoney(prize.experience));
  startPriceText->SetText(MoneyHandler::FormatMoney(QuickTour::newGameCoinPrice));
}

void QuickTourScreen::OnEnable() { rewardEarned = videoClosed = false; }

void QuickTourScreen::OnDisable() {
  rewardEarned = videoClosed = false;
  // Handlers are dropped with the page, so a video that reports later does not start a tour from a
  // hidden page. The ad manager itself may be absent, hence the check.
  if (const auto& ads = AdManager::Instance) {
    ads->OnRewardEarnedEvent.RemoveAll(this);
    ads->OnRewardedClosedEvent.RemoveAll(this);
  }
}

void QuickTourScreen::OnFrame() {
  // Checked every frame, so the buttons return by themselves once the XP display has finished and
  // the time is initialized. Until then the wait message stands in for all of them.
  const bool waiting = XPLevelDisplay::isShowingProgress || !game_controller::TimeInitialized;
  waitMessage->SetActive(waiting);
  freeStartButton->SetActive(!waiting);
  videoStartButton->SetActive(!waiting && !freeStartButton->IsActive() && VideoAvailable());
  coinStartButton->SetActive(!waiting && !freeStartButton->IsActive() && !videoStartButton->IsActive());
}

void QuickTourScreen::StartForFree() {
  Note("QuickTour: StartForFree");
  GenericSaveData& save = GameManager::GenericSave();
  // Saved before the tour is made, so the free start stays counted if the game closes right after.
  // The saturating add stops the count at its limit instead of wrapping round.
  save.SetFreeQuickToursStarted(engine::SaturatingAdd(save.FreeQuickToursStarted(), 1));
  GameManager::Save();
  StartNewQuickTour();
  Note(engine::Format("QuickTour: Free start count: {0}", save.FreeQuickToursStarted()));
}

void QuickTourScreen::StartWithCoins() {
  Note("QuickTour: StartWithCoins");
  // A balance equal to the price is enough and leaves 0 coins. With less, nothing is charged and
  // no tour starts: the store opens with its scroll target already set to the coin shop, and the
  // player has to press start again.
  if (MoneyHandler::Coins() < QuickTour::newGameCoinPrice) {
    StoreMenu::AutoScrollWait = true;
    StoreMenu::AutoScrollTarget = StoreMenu::ScrollTarget::CoinShop;
    HomeManager::Instance->OpenStore();
    return;
  }
  MoneyHandler::SetCoins(MoneyHandler::Coins() - QuickTour::newGameCoinPrice);
  SoundManager::play_scale(SoundManager::Instance->upgrade, 1);
  if (shop_GUI::Instance) shop_GUI::Instance->set_money_text(0, -QuickTour::newGameCoinPrice, 0);
  StartNewQuickTour();
}

void QuickTourScreen::StartWithVideo() {
  Note("QuickTour: StartWithVideo");
  // If no video can be shown at the moment of the press, the tour starts without one.
  if (!VideoAvailable()) return StartNewQuickTour();
  AdManager::Instance->ShowRewarded(
      this, [this](int reward) { OnRewardEarned(reward); }, [this] { OnRewardedCLosed(); });
}

void QuickTourScreen::OnRewardEarned(int /*reward*/) {
  Note("QuickTour: OnRewardEarned");
  // The amount is ignored; what counts is that a reward came. If it comes while the video is still
  // open, the start waits for OnRewardedCLosed; if the close came first, the tour starts here.
  rewardEarned = true;
  if (videoClosed) StartNewQuickTour();
}

void QuickTourScreen::OnRewardedCLosed() {
  Note("QuickTour: OnRewardedCLosed");
  // A video closed without a reward starts nothing, but the flag stays set so that a reward
  // reported afterwards still can.
  videoClosed = true;
  if (rewardEarned) StartNewQuickTour();
}

void QuickTourScreen::StartNewQuickTour() {
  Note("QuickTour: StartNewQuickTour");
  // Cleared before anything else, so a repeated callback finds the other flag unset and cannot
  // start a second tour.
  rewardEarned = videoClosed = false;
  GenericSaveData& save = GameManager::GenericSave();
  save.SetTotalQuickToursStarted(engine::SaturatingAdd(save.TotalQuickToursStarted(), 1));
  if (const auto& ads = AdManager::Instance) {
    ads->OnRewardEarnedEvent.RemoveAll(this);
    ads->OnRewardedClosedEvent.RemoveAll(this);
  }
  // Level 0 is selected and the garage opened only for a tour that was really created; otherwise
  // the player stays on this page.
  if (!QuickTour::CreateNewQuickTour(MoneyHandler::XPLevel())) return;
  QuickTour::SelectLevel(0);
  HomeManager::Instance->OpenGarage(true);
}
