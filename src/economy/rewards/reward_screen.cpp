/*
 * Shows the daily rewards as a window of four day cards and collects the one that is due.
 * RewardScreen reads DailyRewardManager every frame and puts each RewardScreenItem into one of
 * three states: collected, collectable or waiting. A press goes through WatchVideo or straight to
 * CollectCurrent, which has the manager pay and then spawns the earning effects. A separate small
 * component writes the time left until midnight into its own label.
 */
#include "economy/rewards/reward_screen.h"

#include "ads/ad_manager.h"
#include "economy/counters/effect_earning.h"
#include "economy/counters/shop_gui.h"
#include "economy/rewards/daily_reward_manager.h"
#include "engine/content/schema.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "server/analytics.h"
#include "shell/home/home_manager.h"
#include "store/store_menu.h"

using Brenwick::AdManagement::AdManager;
using engine::Duration;

ENGINE_COMPONENT(RewardScreenItem);
ENGINE_COMPONENT(RewardScreen);
ENGINE_COMPONENT(tomorrow_wait);

namespace {

std::string FormatTimeLeft(Duration left) {
  // Hours come from the total, so a wait of 30 hours reads 30:00:00 instead of wrapping at a day.
  return engine::Format("{:02}:{:02}:{:02}", static_cast<int64_t>(left.TotalHours()), left.Minutes(), left.Seconds());
}

}  // namespace

void RewardScreenItem::Describe(engine::Schema<RewardScreenItem>& schema) {
  schema.Field("contentsPanel", &RewardScreenItem::contentsPanel)
      .Field("boxPanel", &RewardScreenItem::boxPanel)
      .Field("dayText", &RewardScreenItem::dayText)
      .Field("barsItem", &RewardScreenItem::barsItem)
      .Field("barsText", &RewardScreenItem::barsText)
      .Field("coinsItem", &RewardScreenItem::coinsItem)
      .Field("coinsText", &RewardScreenItem::coinsText)
      .Field("openButton", &RewardScreenItem::openButton)
      .Field("videoButton", &RewardScreenItem::videoButton)
      .Field("timeText", &RewardScreenItem::timeText)
      .Optional("collectedMark", &RewardScreenItem::collectedMark)
      .Optional("lockedMark", &RewardScreenItem::lockedMark);
}

// Puts the card into a neutral state with every button, mark and countdown hidden. Each state
// method calls this first and then turns on only its own parts; without it, parts of the previous
// state would stay visible. Days count from 0, so day 4 is labelled DAY 5.
void RewardScreenItem::ShowDay(int day, bool open) {
  dayText->SetText(engine::Format("DAY {}", day + 1));
  contentsPanel->SetActive(open);
  boxPanel->SetActive(!open);
  openButton->SetActive(false);
  videoButton->SetActive(false);
  timeText->Owner().SetActive(false);
  if (collectedMark) collectedMark->SetActive(false);
  if (lockedMark) lockedMark->SetActive(false);
}

void RewardScreenItem::SetCollected(int day) {
  ShowDay(day, true);
  UpdateContents(day);
  if (collectedMark) collectedMark->SetActive(true);
}

void RewardScreenItem::SetCollectable(int day) {
  ShowDay(day, true);
  UpdateContents(day);
  // Exactly one of the two buttons shows. As the state is set again every frame, the choice
  // follows a video becoming ready or running out.
  const bool video = AdManager::VideoReady();
  videoButton->SetActive(video);
  openButton->SetActive(!video);
}

// Only the next reward gets a countdown; later days get the locked mark instead. The manager is
// used unchecked here because RewardScreen::OnFrame returns early without one.
void RewardScreenItem::SetWaiting(int day, bool isNextReward) {
  ShowDay(day, false);
  if (lockedMark) lockedMark->SetActive(!isNextReward);
  if (!isNextReward) return;
  timeText->SetText(FormatTimeLeft(DailyRewardManager::Instance->RewardTimeLeft()));
  timeText->Owner().SetActive(true);
}

void RewardScreenItem::UpdateContents(int day) {
  // A day without a reward entry counts as zero of both, which hides both items.
  const MoneyHandler::Effect* reward = DailyRewardManager::GetReward(day, false);
  const int bars = reward ? reward->barAmount : 0;
  const int coins = reward ? reward->coinAmount : 0;
  barsItem->SetActive(bars > 0);
  barsText->SetText(std::to_string(bars));
  coinsItem->SetActive(coins > 0);
  coinsText->SetText(MoneyHandler::FormatMoney(coins));
}

void RewardScreen::Describe(engine::Schema<RewardScreen>& schema) {
  schema.Field("rewardScreenButton", &RewardScreen::rewardScreenButton)
      .Field("rewardIcon", &RewardScreen::rewardIcon)
      .Field("readySprite", &RewardScreen::readySprite)
      .Field("waitingSprite", &RewardScreen::waitingSprite)
      .Field("readyMarker", &RewardScreen::readyMarker)
      .Field("rewardTimeText", &RewardScreen::rewardTimeText)
      .Field("item0", &RewardScreen::item0)
      .Field("item1", &RewardScreen::item1)
      .Field("item2", &RewardScreen::item2)
      .Field("item3", &RewardScreen::item3)
      .Action("Open", static_cast<void (RewardScreen::*)(bool)>(&RewardScreen::Open))
      .Action("CollectCurrent", &RewardScreen::CollectCurrent)
      .Action("WatchVideo", &RewardScreen::WatchVideo);
}

void RewardScreen::OnCreate() {
  Instance = this;
  rewardTimeText->SetText("");
}

void RewardScreen::OnFrame() {
  const auto& keeper = DailyRewardManager::Instance;
  if (!keeper) return;
  const bool due = keeper->IsRewardDue();
  const auto& home = HomeManager::Instance;
  // Hidden only while the store is the panel on show; if the store or the home manager does not
  // exist, the button stays visible.
  rewardScreenButton->SetActive(!StoreMenu::Instance || !home || home->CurrentPanel() != StoreMenu::Instance.OrNull());
  readyMarker->SetActive(due);
  rewardIcon->SetSprite(due ? readySprite : waitingSprite);
  rewardTimeText->SetText(due ? "" : FormatTimeLeft(keeper->RewardTimeLeft()));
  RefreshButtons(due);
}

void RewardScreen::Open(bool scroll) {
  if (scroll) {
    // The scroll request is left in the store's static fields before the store opens, so it is
    // already there when the store comes up.
    StoreMenu::AutoScrollWait = true;
    StoreMenu::AutoScrollTarget = StoreMenu::ScrollTarget::DailyRewards;
  }
  HomeManager::Instance->OpenStore();
  Analytics::Log("daily_reward_screen");
}

// Lays the days out around the count of rewards taken so far. With 5 taken and one due, the cards
// hold days 4 to 7 and day 5 is collectable. With 6 taken and none due, they still hold days 4 to
// 7, now with 4 and 5 collected and 6 counting down. The window therefore moves on only when the
// next reward falls due.
void RewardScreen::RefreshButtons(bool due) {
  const int times = DailyRewardManager::TotalTimesRewarded();
  // With one reward taken, the general waiting layout would begin at day -1, so the window is
  // pinned to days 0 to 3.
  if (times == 1) {
    item0->SetCollected(0);
    due ? item1->SetCollectable(1) : item1->SetWaiting(1, true);
    item2->SetWaiting(2, false);
    item3->SetWaiting(3, false);
  } else if (due) {
    item0->SetCollected(times - 1);
    item1->SetCollectable(times);
    item2->SetWaiting(times + 1, false);
    item3->SetWaiting(times + 2, false);
  } else {
    item0->SetCollected(times - 2);
    item1->SetCollected(times - 1);
    item2->SetWaiting(times, true);
    item3->SetWaiting(times + 1, false);
  }
}

// Pays only a reward that is due, so that a second tap or a late video cannot pay the next one early.
void RewardScreen::CollectCurrent() {
  const auto& keeper = DailyRewardManager::Instance;
  if (!keeper || !keeper->IsRewardDue()) return;
  // Looked up before EarnReward, while the count still points at the day being paid.
  const MoneyHandler::Effect* reward = DailyRewardManager::GetReward(DailyRewardManager::TotalTimesRewarded(), true);
  keeper->EarnReward();
  // The reward is already earned at this point; a missing entry or shop only skips the effects.
  if (!reward || !shop_GUI::Instance) return;
  // In every layout with a reward due, the collectable card is item1, so the effects start there.
  const engine::Ref<engine::Object> start = &item1->Owner();
  using enum effect_earning::TYPE;
  if (reward->barAmount > 0) effect_earning::spawn_GUI(GOLD, start, shop_GUI::Instance->icon_gold, reward->barAmount);
  if (reward->coinAmount > 0) effect_earning::spawn_GUI(COIN, start, shop_GUI::Instance->icon_coin, reward->coinAmount);
}

void RewardScreen::WatchVideo() {
  if (AdManager::VideoReady()) {
    // The reward is collected from the callback, not when the video starts.
    AdManager::Instance->ShowRewarded(this, [this](int) { OnRewardVideoWatched(); });
  } else if (DailyRewardManager::Instance && DailyRewardManager::Instance->IsRewardDue()) {
    CollectCurrent();
  }
}

void RewardScreen::OnRewardVideoWatched() {
  // Logged before collecting, so the count is still the zero-based day this video was watched for.
  Analytics::Log("daily_reward_video", "day", std::to_string(DailyRewardManager::TotalTimesRewarded()));
  CollectCurrent();
}

std::string tomorrow_wait::Format(engine::Date now) {
  // Counts to the midnight that ends the given day: 22:15:30 gives 1h 44m 30s, and midnight itself
  // gives 24h 0m 0s, because the hours are taken from the total.
  const Duration left = now.Midnight() + Duration(Duration::kTicksPerDay) - now;
  return engine::Format("{0}h {1}m {2}s", static_cast<int>(left.TotalHours()), left.Minutes(), left.Seconds());
}

void tomorrow_wait::OnFrame() {
  if (const auto label = Get<engine::Text>()) label->SetText(Format(engine::Date::Now()));
}
