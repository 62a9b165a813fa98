/*
 * Runs a daily ladder of rewards earned by active play. Each frame OnFrame adds real time to
 * UserTime while the player is active, the app has focus and no reward is waiting; at the next
 * mark the clock stops until that rung is collected or a new day starts. Progress is stored in
 * Prefs and mirrored in static fields. Nothing is counted until the server time is known and
 * TryResetTime has either reloaded the stored day or started a new one. Collect and CollectNoAd
 * both end in CollectReward, which pays the pending rung and raises the events.
 */
#include "economy/rewards/daily_user_time_manager.h"

#include "ads/ad_manager.h"
#include "economy/items/tradeable_object.h"
#include "engine/content/schema.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/scene/runtime.h"
#include "engine/storage/prefs.h"
#include "race/game_mode_manager.h"
#include "server/analytics.h"
#include "shell/game_controller.h"
#include "store/lootbox.h"

using Brenwick::AdManagement::AdManager;
using engine::Date;
using engine::Duration;
using engine::Log;
using engine::Prefs;

ENGINE_COMPONENT(DailyUserTimeManager);

namespace {

constexpr auto kLastCollectedKey = "LastSessionTimeRewardCollected";
constexpr auto kLastResetKey = "LastDailyUserReset";
constexpr auto kLastUserTimeKey = "LastDailyUserTime";
constexpr auto kLoggedReadyKey = "LoggedRewardReady";

// yyyy:MM:dd:HH:mm:ss
std::string FormatCached(Date date) {
  return engine::Format("{:04}:{:02}:{:02}:{:02}:{:02}:{:02}", date.Year(), date.Month(), date.Day(), date.Hour(),
                        date.Minute(), date.Second());
}

// The first positive kind in this order wins, so a rung with both 50 gold and 200 coin pays only
// the gold. A gems rung whose gem object is not found resolves to no reward; it does not go on to
// helmet or lootbox.
std::optional<DailyUserTimeManager::FixReward> Resolve(const DailyUserTimeManager::RewardItem& rung) {
  using enum InappItem;
  const auto fixed = [&](InappItem item, int amount) {
    return std::optional(DailyUserTimeManager::FixReward{rung, item, amount});
  };
  if (rung.engine > 0) return fixed(ENGINEBOOSTER, rung.engine);
  if (rung.nitro > 0) return fixed(NITROBOOSTER, rung.nitro);
  if (rung.gold > 0) return fixed(GOLD, rung.gold);
  if (rung.coin > 0) return fixed(COIN, rung.coin);
  if (rung.gems > 0) {
    const auto gem = TradeableObject::GetTradeableObject(OWNEDCARGEM);
    return gem ? fixed(gem->InappItem(), rung.gems) : std::nullopt;
  }
  if (rung.helmet > 0) return fixed(HELMET, rung.helmet);
  if (rung.lootbox) return fixed(rung.lootbox->InappItem(), 1);
  return std::nullopt;
}

}  // namespace

void DailyUserTimeManager::RewardItem::Describe(engine::Schema<RewardItem>& schema) {
  schema.Optional("engine", &RewardItem::engine)
      .Optional("nitro", &RewardItem::nitro)
      .Optional("gold", &RewardItem::gold)
      .Optional("coin", &RewardItem::coin)
      .Optional("gems", &RewardItem::gems)
      .Optional("helmet", &RewardItem::helmet)
      .Optional("lootbox", &RewardItem::lootbox)
      .Field("minutes", &RewardItem::minutes);
}

engine::Ref<TradeableObject> DailyUserTimeManager::FixReward::Tradeable() const {
  return TradeableObject::GetTradeableObject(item);
}

void DailyUserTimeManager::Describe(engine::Schema<DailyUserTimeManager>& schema) {
  schema.Field("rewards", &DailyUserTimeManager::rewards).Optional("speedUp", &DailyUserTimeManager::speedUp);
}

int DailyUserTimeManager::LastRewardCollected() { return Prefs::GetInt(kLastCollectedKey, -1); }
void DailyUserTimeManager::SetLastRewardCollected(int index) { Prefs::SetInt(kLastCollectedKey, index); }

// Stays on the last rung once all are collected: with 5 rungs and index 4 collected, 5 is clamped
// back to 4. The inner max keeps the upper bound at 0 for an empty ladder.
int DailyUserTimeManager::NextReward() const {
  return std::clamp(LastRewardCollected() + 1, 0, std::max(RewardCount() - 1, 0));
}

// The count is tested first because an empty ladder has no rung 0 to read. This can stay true
// after the last rung is collected, since NextReward remains there, so OnFrame pairs it with
// HasRewardsLeft.
bool DailyUserTimeManager::RewardReady() const { return RewardCount() > 0 && UserTime >= Rung(NextReward()).Seconds(); }

std::optional<int64_t> DailyUserTimeManager::SecondsLeft() const {
  if (LastRewardCollected() >= RewardCount() || RewardCount() == 0) return std::nullopt;
  const Duration left = GameModeManager::SecondsToTimeSpan(std::max(Rung(NextReward()).Seconds() - UserTime, 0.0f));
  return left.Ticks() / Duration::kTicksPerSecond;
}

std::string DailyUserTimeManager::TimeLeftFormatted() const {
  const std::optional<int64_t> left = SecondsLeft();
  return left ? GameModeManager::FormatTimeHMS(Duration(*left * Duration::kTicksPerSecond)) : "";
}

// A missing date reads as zero ticks, which TryResetTime takes as the sign of a first run.
Date DailyUserTimeManager::LastResetTime() {
  return Prefs::GetDate(kLastResetKey, Date::Kind::Utc).value_or(Date(0, Date::Kind::Utc));
}

void DailyUserTimeManager::SetLastResetTime(Date date) { Prefs::SetDate(kLastResetKey, date); }
float DailyUserTimeManager::LastUserTime() { return Prefs::GetFloat(kLastUserTimeKey); }
void DailyUserTimeManager::SetLastUserTime(float seconds) { Prefs::SetFloat(kLastUserTimeKey, seconds); }
bool DailyUserTimeManager::LoggedRewardReady() { return Prefs::GetInt(kLoggedReadyKey) == 1; }
void DailyUserTimeManager::SetLoggedRewardReady(bool logged) { Prefs::SetInt(kLoggedReadyKey, logged ? 1 : 0); }

// Also null for a rung that resolved to no reward. The pointer leads into FixRewards, so it is
// invalid once UpdateFixedRewards rebuilds the list.
const DailyUserTimeManager::FixReward* DailyUserTimeManager::GetRewardItem(int index) const {
  if (index < 0 || index >= RewardCount() || !engine::HasIndex(FixRewards, index) || !FixRewards[index]) return nullptr;
  return &*FixRewards[index];
}

void DailyUserTimeManager::OnCreate() {
  // Only the first manager stays, and it lives across scenes; a later one removes itself before
  // touching the shared state.
  if (Instance) return Owner().Destroy();
  Instance = this;
  Owner().KeepAcrossScenes();
  if (FixRewards.empty()) UpdateFixedRewards();
}

void DailyUserTimeManager::UpdateIdleTime() {
  // The mouse and the driving keys count as touches.
  const std::optional<engine::Vec2> mouse = engine::Input::Mouse();
  // Comparing with the previous frame's position lets a mouse that lies still count as idle.
  const bool touched = !engine::Input::Touches().empty() || engine::Input::IsAnyKeyDown() ||
                       engine::Input::Wheel() != engine::Vec2() || (mouse && mouse != lastMouse);
  lastMouse = mouse;
  if (touched) {
    IdleTime = 0;
  } else if (IdleTime < maxIdleTime) {
    IdleTime += engine::Time::RealDelta();
  }
}

void DailyUserTimeManager::OnFrame() {
  UpdateIdleTime();
  if (!game_controller::TimeInitialized) return;
  // The first frame with server time, and the first after focus returns, only settles which day it
  // is; counting begins a frame later.
  if (!IsInitialized) {
    TryResetTime();
    IsInitialized = true;
    return;
  }
  if (game_controller::ServerTime() - lastResetTimeCached > resetTime) TryResetTime();
  // Time spent outside the app is never counted, though the game runs on behind other windows.
  if (!RewardReady() && !IsIdle() && HasRewardsLeft() && engine::Runtime::HasFocus()) {
    // A waiting reward holds the clock. With marks at 10 and 20 minutes, leaving the first
    // uncollected keeps UserTime near 600 seconds, and the second then needs about ten more
    // minutes of play at normal speed.
    UserTime += speedUp * engine::Time::RealDelta();
    SetLastUserTime(UserTime);
  } else if (RewardReady() && HasRewardsLeft() && !LoggedRewardReady()) {
    // The logged flag keeps this from running every frame while the reward waits; collecting or a
    // new day clears it.
    Prefs::Save();
    Analytics::Log("day_session_earned");
    SetLoggedRewardReady(true);
    OnRewardStateChanged.Raise();
  }
}

void DailyUserTimeManager::OnFocus(bool focused) {
  if (!focused) return;
  // Time goes back to the last stored value, and clearing IsInitialized makes the next frame run
  // TryResetTime, which notices a day that ended while the app was away.
  UserTime = LastUserTime();
  IsInitialized = false;
}

void DailyUserTimeManager::StartNewDay(Date resetDate) {
  SetLastResetTime(resetDate);
  lastResetTimeCached = resetDate;
  SetLastRewardCollected(-1);
  UserTime = 0;
  SetLastUserTime(0);
  // The first rung of the new day is announced again, and an open popup forgets yesterday's collect button.
  SetLoggedRewardReady(false);
  Prefs::Save();
  UpdateFixedRewards();
  // Raised last, so that listeners read the new day's state.
  OnRewardStateChanged.Raise();
}

void DailyUserTimeManager::TryResetTime() {
  const Date now = game_controller::ServerTime();
  const Date last = LastResetTime();
  if (last.Ticks() == 0) {
    Log::Info("Daily user time - Reset time: 0 ticks");
    StartNewDay(now);
  } else if (now - last > resetTime) {
    Log::Info("Daily user time - Reset time: time passed");
    // The new day keeps the old time of day, on today's date or, if that is still ahead, on
    // yesterday's. With a last reset on Monday at 09:30 and now Wednesday 08:00, Wednesday 09:30
    // is in the future, so the day starts on Tuesday at 09:30. However many days were missed, one
    // reset catches up.
    Date reset(now.Year(), now.Month(), now.Day(), last.Hour(), last.Minute(), last.Second(), now.GetKind());
    if (reset > now) reset = reset - resetTime;
    StartNewDay(reset);
  } else {
    lastResetTimeCached = last;
    UserTime = LastUserTime();
  }
  Log::Info("Daily user time - Time cached: {}", FormatCached(lastResetTimeCached));
}

void DailyUserTimeManager::UpdateFixedRewards() {
  FixRewards.clear();
  // A rung without a reward still takes an empty entry, so that indices match those of the
  // authored ladder.
  for (const RewardItem& rung : rewards) FixRewards.push_back(Resolve(rung));
}

void DailyUserTimeManager::Collect(int index) {
  // The index waits here while the video plays, because the callback's own argument does not say
  // which rung was chosen.
  currentPendingReward = index;
  if (!AdManager::VideoReady()) return CollectReward();
  AdManager::Instance->ShowRewarded(this, [this](int reward) { OnRewardEarned(reward); });
}

void DailyUserTimeManager::CollectNoAd(int index) {
  currentPendingReward = index;
  CollectReward();
}

void DailyUserTimeManager::OnRewardEarned(int /*reward*/) { CollectReward(); }

void DailyUserTimeManager::CollectReward() {
  if (currentPendingReward == -1) return;
  // Taking the index and clearing it in one step means a repeated callback finds -1 and pays
  // nothing.
  const int index = std::exchange(currentPendingReward, -1);
  Log::Info("CollectReward index: {}", index);
  const FixReward* reward = GetRewardItem(index);
  // The rung counts as collected even when it resolved to no reward, so an empty rung cannot block
  // the ones after it.
  SetLastRewardCollected(index);
  SetLastUserTime(UserTime);
  // Copied out before the events are raised, so they do not depend on the pointer into FixRewards.
  // An empty rung reports a default item and an amount of 0.
  const InappItem item = reward ? reward->item : InappItem{};
  const int amount = reward ? reward->amount : 0;
  if (reward) {
    if (const auto tradeable = reward->Tradeable()) tradeable->AddAmount(amount);
  }
  Prefs::Save();
  SetLoggedRewardReady(false);
  OnRewardCollected.Raise(item, amount);
  OnRewardStateChanged.Raise();
  Log::Info("Daily user time - Reward collected");
}
