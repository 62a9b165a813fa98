/*
 * Opens a new copy of the result screen and switches on the group of the mode just played. An
 * adventure result also runs the chest: ShowAdventure books its reward in Prefs, PresentChest
 * brings it on screen, and OpenChestButton removes the booking and pays. Closing the reward popup
 * sets chestClosed, after which OnFrame counts down and settles the shop counters. The reward
 * depends on the static record and double-coin flags, so both must keep their values from the
 * opening of the screen until the chest is opened.
 */
#include "race/result/game_over_gui.h"

#include "economy/counters/effect_earning_controller.h"
#include "economy/counters/shop_gui.h"
#include "economy/popups/game_over_gift_popup.h"
#include "economy/wallet/money_handler.h"
#include "engine/content/schema.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/storage/prefs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "race/game_manager.h"
#include "race/result/game_play_controller.h"
#include "race/result/tip_data.h"
#include "server/analytics.h"
#include "server/database.h"
#include "shell/constants.h"
#include "shell/effects/simple_effects.h"
#include "shell/foundation/resources_controller_v1.h"
#include "shell/home/home_manager.h"
#include "shell/popups/receive_popup.h"
#include "shell/popups/share_gui.h"
#include "store/offers/special_offer_screen.h"
#include "track/level.h"
#include "vehicle/car_controller.h"

using engine::Log;
using engine::SaturatingAdd;

ENGINE_COMPONENT(stars_3);
ENGINE_COMPONENT(game_over_GUI);

namespace {

constexpr int kGiftDistance = 500;
// Added after the database's multiplier, which therefore doesn't scale it, while the double-coin
// video doubles it with the rest.
constexpr int kRecordCoins = 2000;
constexpr int kRecordExperience = 100;
// The chest's reward from the moment the chest is shown until it is opened, as it will be paid: "coins experience".
constexpr auto kBookedChestKey = "AdventureChest";

}  // namespace

// A count of 2 lights children 0 and 1; 0 or less lights none, 3 or more all three.
void stars_3::set_stars(int count) {
  for (int i = 0; i < 3; ++i) Owner().Child(i)->SetActive(i < count);
}

void game_over_GUI::Describe(engine::Schema<game_over_GUI>& schema) {
  schema.Inherit<ResultView>()
      .Field("championshipGO", &game_over_GUI::championshipGO)
      .Field("timeTrialGO", &game_over_GUI::timeTrialGO)
      .Field("lastManStandingGO", &game_over_GUI::lastManStandingGO)
      .Optional("quickTourGO", &game_over_GUI::quickTourGO)
      .Optional("weeklyChallengeGO", &game_over_GUI::weeklyChallengeGO)
      .Field("timeTrialVictoryFX", &game_over_GUI::timeTrialVictoryFX)
      .Field("careerVictoryFX", &game_over_GUI::careerVictoryFX)
      .Field("adventureGO", &game_over_GUI::adventureGO)
      .Field("coin_icon", &game_over_GUI::coin_icon)
      .Field("exp_icon", &game_over_GUI::exp_icon)
      .Field("soft_txt", &game_over_GUI::soft_txt)
      .Field("exp_txt", &game_over_GUI::exp_txt)
      .Field("giftPopup", &game_over_GUI::giftPopup)
      .Field("WIN_GROUP", &game_over_GUI::WIN_GROUP)
      .Field("FAILED_GROUP", &game_over_GUI::FAILED_GROUP)
      .Field("effect_2_stars", &game_over_GUI::effect_2_stars)
      .Field("effect_3_stars", &game_over_GUI::effect_3_stars)
      .Field("doubleCoinGO", &game_over_GUI::doubleCoinGO)
      .Field("chest_group", &game_over_GUI::chest_group)
      .Field("openChestButton", &game_over_GUI::openChestButton)
      .Field("chest_img_failed", &game_over_GUI::chest_img_failed)
      .Field("chest_img_win", &game_over_GUI::chest_img_win)
      .Field("message_failed_txt", &game_over_GUI::message_failed_txt)
      .Field("message_win_txt", &game_over_GUI::message_win_txt)
      .Field("distance_txt", &game_over_GUI::distance_txt)
      .Field("record_txt", &game_over_GUI::record_txt)
      .Field("tipText", &game_over_GUI::tipText)
      .Field("stars_3_", &game_over_GUI::stars_3_)
      .Field("tipData", &game_over_GUI::tipData)
      .Action("OpenChestButton", &game_over_GUI::OpenChestButton);
}

game_over_GUI& game_over_GUI::Create() {
  const Go copy = resources_controller_v1::load_prefab_CLONE("popup/game_over_GUI_popup", share_GUI::Root(), true);
  return *copy->Get<game_over_GUI>();
}

game_over_GUI& game_over_GUI::Open(std::string_view modeName, Go game_over_GUI::*group) {
  engine::Log::Info("game over: load {}", modeName);
  game_over_GUI& screen = Create();
  (screen.*group)->SetActive(true);
  return screen;
}

void game_over_GUI::LoadDeferredRace(bool isWin) {
  Open("race", &game_over_GUI::championshipGO).careerVictoryFX->SetActive(isWin);
}

void game_over_GUI::LoadTimeTrial(bool isWin) {
  Open("time trial", &game_over_GUI::timeTrialGO).timeTrialVictoryFX->SetActive(isWin);
}

// Reads is_new_record, so save_best_distance has to run before this.
void game_over_GUI::load(bool is_win, const std::string& message, int stars) {
  Analytics::Log(GameManager::SelectedLevelName() + (is_win ? "_success" : "_failed"));
  game_over_GUI& screen = Create();
  screen.ShowAdventure(is_win, message, stars);

  const bool record = game_play_controller::is_new_record;
  // 499 m without a record brings no gem offer; 500 m, or a record at a shorter distance, may.
  if (GameManager::ActiveGameMode() == GameMode::Adventure &&
      (record || game_play_controller::Distance() >= kGiftDistance)) {
    MaybeOfferGem(*screen.giftPopup);
  }
  // The total over the levels changes only when one of them gets a new best, so without a record
  // there is nothing to send.
  if (record) UploadTotal(Constants::AdventureRankingID, game_play_controller::TotalBestDistance());
}

void game_over_GUI::OnCreate() {
  Instance = this;
  if (CarController::Instance) CarController::Instance->Freeze();
  if (const auto icons = effect_earning_controller::Instance; icons && icons->earningCanvas) {
    // One above this screen's canvas, so that the earnings are drawn in front of it: 10 here makes
    // 11 there.
    icons->earningCanvas->SetSortingOrder(Owner().GetInParents<engine::Canvas>()->SortingOrder() + 1);
  }
}

void game_over_GUI::OnFirstFrame() {
  guiCoins = shop_GUI::Instance->guiCoins;
  guiExp = shop_GUI::Instance->guiExp;
  shop_GUI::router_GUI(coin_icon, soft_txt, exp_icon, exp_txt);
  Analytics::Log("gameover");
  doubleCoinGO->SetActive(GameManager::WatchedDoubleCoinVideo);
  // load sets is_win right after creating the screen. The other modes leave it false, so a tip is
  // picked for them too.
  tipText->SetText(is_win ? "" : tipData->GetRandomTip());
  SpecialOfferScreen::OnGameOver();
  HomeManager::HasShownGameOver = true;
}

void game_over_GUI::OnFrame() {
  // The short circuit keeps timeLeft untouched until the chest's popup has closed. Once the time
  // is used up, the counters are refreshed on each further frame.
  if (chestClosed && (timeLeft -= engine::Time::RealDelta()) <= 0) {
    shop_GUI::Instance->guiCoins = guiCoins;
    shop_GUI::Instance->guiExp = guiExp;
    shop_GUI::Instance->refresh_money();
  }
  // Leaving is held back until the chest is open and its popup gone, so the player can't walk past
  // the reward.
  ShowExits(chestOpened && !ReceivePopup::IsActive());
}

bool game_over_GUI::OffersVideo() const {
  return ResultView::OffersVideo() && GameManager::SelectedLevel() != Level::kTutorialIndex;
}

void game_over_GUI::ShowAdventure(bool won, const std::string& message, int stars) {
  is_win = won;
  WIN_GROUP->SetActive(won);
  FAILED_GROUP->SetActive(!won);
  effect_2_stars->SetActive(stars == 2);
  effect_3_stars->SetActive(stars == 3);
  message_win_txt->SetText(message);
  message_failed_txt->SetText(message);
  distance_txt->SetText(engine::Format("{}m", game_play_controller::Distance()));
  record_txt->Owner().SetActive(game_play_controller::is_new_record);
  stars_3_->set_stars(stars);
  adventureGO->SetActive(true);
  // Booked before the chest's entrance, which takes 2.5 seconds, so that the reward is already
  // stored if the app closes in the meantime.
  BookChest();
  StartRoutine(PresentChest());
}

engine::Routine game_over_GUI::PresentChest() {
  const Go chest_img = is_win ? chest_img_win : chest_img_failed;
  co_await engine::RealSeconds(2);
  chest_img->SetActive(true);
  chest_img->SetScale(0);
  chest_img->Add<effect_popup_show>();
  co_await engine::RealSeconds(0.5f);
  openChestButton->SetActive(true);
}

// With 1000 coins, a multiplier of 1.5 and a record, 1500 passes through RoundTo10 and 2000 comes
// on top: 3500 coins. Experience gets its 100 with no multiplier.
game_over_GUI::ChestReward game_over_GUI::ChestRewardOf(bool won) {
  const MoneyHandler::Effect& reward = *MoneyHandler::GetEffect(won ? "Win" : "Fail");
  const bool record = game_play_controller::is_new_record;
  const float base = static_cast<float>(reward.coinAmount) * Database::GetPercentage("Adventure_reward_multiplier");
  return {SaturatingAdd(MoneyHandler::RoundTo10(base), record ? kRecordCoins : 0),
          reward.experience + (record ? kRecordExperience : 0)};
}

void game_over_GUI::BookChest() const {
  const ChestReward reward = ChestRewardOf(is_win);
  // Doubled here because PayBookedChest pays the booked figures as they stand, perhaps after a
  // restart, when the flag may no longer be set: 3500 is booked as 7000.
  const int coins = engine::SaturatingMultiply(reward.coins, GameManager::WatchedDoubleCoinVideo ? 2 : 1);
  engine::Prefs::SetString(kBookedChestKey, engine::Format("{} {}", coins, reward.experience));
  engine::Prefs::Save();
}

// Must not run while a chest waits on screen, as OpenChestButton works out the reward afresh and
// would pay it a second time.
void game_over_GUI::PayBookedChest() {
  if (!engine::Prefs::Has(kBookedChestKey)) return;
  const std::string booked = engine::Prefs::GetString(kBookedChestKey);
  const std::vector<std::string> words = engine::Split(booked, ' ');
  const std::optional<int> coins = words.size() == 2 ? engine::ParseInt(words[0]) : std::nullopt;
  const std::optional<int> experience = words.size() == 2 ? engine::ParseInt(words[1]) : std::nullopt;
  // Only two readable numbers, neither of them negative, are paid: "7000 150" is, "7000" is not.
  if (coins && experience && *coins >= 0 && *experience >= 0) {
    Log::Info("Adventure: paying the chest of a result that was cut short, {}", booked);
    MoneyHandler::AddMoney(0, *coins, *experience);
  } else {
    Log::Warning("Adventure: unreadable booked chest \"{}\", not paid", booked);
  }
  // Deleted in both cases, so an unreadable booking isn't met again at the next call.
  engine::Prefs::Delete(kBookedChestKey);
  engine::Prefs::Save();
}

void game_over_GUI::OpenChestButton() {
  if (std::exchange(chestOpened, true)) return;
  chest_group->SetActive(false);

  const ChestReward reward = ChestRewardOf(is_win);
  const int coins = reward.coins;
  // Kept for VideoButton, which pays this experience once more.
  videoRewardExp = reward.experience;
  guiCoins = SaturatingAdd(guiCoins, coins);
  guiExp = SaturatingAdd(guiExp, videoRewardExp);
  // Paid and unbooked in one write.
  engine::Prefs::Delete(kBookedChestKey);
  // Pay ends with Prefs::Save, so the deletion above it is saved together with the money. With the
  // deletion after it, a crash between the two would leave a booking that has already been paid.
  Pay(coins, videoRewardExp);
  // The screen may be gone by the time the popup closes, so the callback tests its reference
  // first.
  ReceivePopup::Load(0, coins, videoRewardExp, "REWARD", [self = engine::Ref(this)] {
    if (self) self->chestClosed = true;
  });
}
