/*
 * Times the login reward, grants it and decides when the reward screen should open by itself. The
 * count of rewards and the date of the last one are kept in the preferences, and the next date is
 * derived from the latter. The server's time plus the frame time since it arrived gives the clock
 * for the countdown. OnFirstFrame and OnFocus raise requests, and OnFrame serves them once a
 * RewardScreen exists.
 */
#include "economy/rewards/daily_reward_manager.h"

#include "ads/ad_manager.h"
#include "economy/rewards/reward_screen.h"
#include "engine/content/schema.h"
#include "engine/core/time.h"
#include "engine/storage/prefs.h"
#include "server/analytics.h"
#include "shell/game_controller.h"
#include "shell/services/notification_manager.h"

using engine::Date;
using engine::Duration;
using engine::Prefs;

ENGINE_COMPONENT(DailyRewardManager);

namespace {

constexpr auto kTimesRewardedKey = "TimesRewarded";
constexpr auto kLastRewardDateKey = "LastRewardDate";
constexpr auto kLastFocusLossKey = "LastFocusLoss";

std::optional<Date> StoredLocalDate(std::string_view key) { return Prefs::GetDate(key, Date::Kind::Local); }

}  // namespace

void DailyRewardManager::Describe(engine::Schema<DailyRewardManager>&) {}

int DailyRewardManager::TotalTimesRewarded() { return Prefs::GetInt(kTimesRewardedKey); }
void DailyRewardManager::SetTotalTimesRewarded(int times) { Prefs::SetInt(kTimesRewardedKey, times); }

Date DailyRewardManager::LastRewardDate() {
  // With no stored date this falls back to tick zero, which puts the next reward far in the past
  // and so makes it due.
  return StoredLocalDate(kLastRewardDateKey).value_or(Date(0, Date::Kind::Local));
}

void DailyRewardManager::SetLastRewardDate(Date date) { Prefs::SetDate(kLastRewardDateKey, date); }

int DailyRewardManager::GetRewardIndex(int day) {
  if (day <= 0) return 0;
  if (day <= 5) return day;
  // Day 6 gives 4, day 7 gives 5 and day 8 gives 4 again, so the table needs no entries beyond
  // Day5.
  return day % 2 == 0 ? 4 : 5;
}

const MoneyHandler::Effect* DailyRewardManager::GetReward(int day, bool log) {
  const int index = GetRewardIndex(day);
  return MoneyHandler::GetEffect(index == 0 ? "FirstLaunch" : engine::Format("Day{}", index), log);
}

Date DailyRewardManager::SynchronizedTime() const {
  // Between updates the clock advances by frame time, so changing the device's clock while the
  // game runs does not move it.
  return lastSynchronizedTime + Duration::FromSeconds(timeSinceSync);
}

// The reward dates are local, so the server's time is made local once, here.
void DailyRewardManager::SynchronizeTime(Date serverTime) {
  lastSynchronizedTime = serverTime.GetKind() == Date::Kind::Utc ? serverTime.ToLocal() : serverTime;
  timeSinceSync = 0;
}

void DailyRewardManager::OnCreate() {
  // A copy that comes with a later scene removes itself, and the first one keeps its state and its
  // handler.
  if (Instance) return Owner().Destroy();
  Instance = this;
  Owner().KeepAcrossScenes();
  game_controller::OnTimeUpdated.Add(this, &DailyRewardManager::SynchronizeTime);
  // The clock may have been set before this keeper was made; the next update would come 20 s later.
  if (game_controller::TimeInitialized) SynchronizeTime(game_controller::ServerTime());
}

void DailyRewardManager::BeginFirstStart() {
  // The welcome gift counts as taken, so the next reward is day 1 and its 12 hours start now. No
  // currency is added here.
  SetTotalTimesRewarded(1);
  SetLastRewardDate(Date::Now());
  nextRewardDate = NextRewardDate();
}

void DailyRewardManager::OnFirstFrame() {
  if (TotalTimesRewarded() <= 0) {
    BeginFirstStart();
  } else {
    nextRewardDate = NextRewardDate();
    (Date::Now() > nextRewardDate ? showReward : showScreen) = true;
  }
  // OnFocus ignores a return until this is set, since the first start may not have stored its
  // count and date yet.
  startCalled = true;
  Prefs::Save();
}

void DailyRewardManager::OnFrame() {
  // A player reset has wiped the count since the start.
  if (TotalTimesRewarded() <= 0) {
    BeginFirstStart();
    Prefs::Save();
  }
  CalculateTimeLeft();
  if (RewardScreen::Instance) {
    // The request waits until the screen exists, and the exchange makes it open the screen once.
    if (std::exchange(showScreen, false)) RewardScreen::Instance->Open();
    showReward = false;
  }
  timeSinceSync += engine::Time::Delta();
  clockKnown = game_controller::TimeInitialized;
}

void DailyRewardManager::CalculateTimeLeft() { CalculateTimeLeft(game_controller::TimeInitialized); }

void DailyRewardManager::CalculateTimeLeft(bool clockIsKnown) {
  if (!clockIsKnown) {
    // While the server's time is unknown the full interval is shown, so IsRewardDue stays false.
    rewardTimeLeft = rewardInterval;
    return;
  }
  const Date now = SynchronizedTime();
  rewardTimeLeft = now < nextRewardDate ? nextRewardDate - now : Duration();
}

void DailyRewardManager::OnFocus(bool focused) {
  if (!focused) {
    Prefs::SetDate(kLastFocusLossKey, Date::Now());
    if (NotificationManager::Instance) {
      NotificationManager::Instance->ScheduleNotification("Your daily reward is ready!", NextRewardDate());
    }
    return;
  }
  using Brenwick::AdManagement::AdManager;
  // A return from an ad does not count as coming back to the game, so it raises no request.
  if (!startCalled || (AdManager::Instance && AdManager::Instance->IsShowingShroud())) return;
  nextRewardDate = NextRewardDate();
  CalculateTimeLeft(clockKnown);
  if (IsRewardDue()) {
    showReward = true;
    showScreen = false;
    return;
  }
  const Date now = Date::Now();
  // With no stored time the absence counts as zero, which keeps the screen closed.
  const Date lostAt = StoredLocalDate(kLastFocusLossKey).value_or(now);
  // An absence of 45 minutes requests the screen, one of 10 does not.
  showScreen = now - lostAt >= Duration::FromMinutes(minFocusLossShowStore);
  showReward = false;
}

// Does not ask whether a reward is due, so the caller has to check IsRewardDue first. The count
// names the day before it is raised: with a count of 6 the player gets the Day4 reward and the
// count becomes 7.
void DailyRewardManager::EarnReward() {
  const MoneyHandler::Effect* reward = GetReward(TotalTimesRewarded(), true);
  // The day is part of the event's name, so the limit keeps the number of different names bounded.
  if (TotalTimesRewarded() < 100) Analytics::Log(engine::Format("day{}_reward", TotalTimesRewarded()));
  // A reward missing from the table adds nothing, yet the date and the count below still move on.
  if (reward) {
    MoneyHandler::SetGolds(engine::SaturatingAdd(MoneyHandler::Golds(), reward->barAmount));
    MoneyHandler::SetCoins(engine::SaturatingAdd(MoneyHandler::Coins(), reward->coinAmount));
    MoneyHandler::SetExperience(engine::SaturatingAdd(MoneyHandler::Experience(), reward->experience));
  }
  SetLastRewardDate(Date::Now());
  SetTotalTimesRewarded(engine::SaturatingAdd(TotalTimesRewarded(), 1));
  // Has to follow SetLastRewardDate, from which the next date is computed. The later
  // CalculateTimeLeft then updates the countdown without waiting for the next frame.
  nextRewardDate = NextRewardDate();
  Prefs::Save();
  CalculateTimeLeft();
}
