#pragma once

#include "economy/wallet/money_handler.h"
#include "engine/core/date.h"
#include "engine/scene/component.h"

// Keeps the login reward: one every 12 hours, the first 12 hours after the first start and each later one 12 hours
// after the last was taken. It lives as long as the app and follows the server's clock.
class DailyRewardManager : public engine::Component {
 public:
  static inline engine::Ref<DailyRewardManager> Instance;
  static constexpr engine::Duration rewardInterval{12 * engine::Duration::kTicksPerHour};
  // Minutes away, with no reward due, after which a return opens the store.
  static constexpr int minFocusLossShowStore = 30;

  static void Describe(engine::Schema<DailyRewardManager>& schema);

  // Rewards taken so far, the welcome gift as day 0 included.
  static int TotalTimesRewarded();
  static void SetTotalTimesRewarded(int times);
  // Local time.
  static engine::Date LastRewardDate();
  static void SetLastRewardDate(engine::Date date);
  static engine::Date NextRewardDate() { return LastRewardDate() + rewardInterval; }
  // 0 for day 0 and before, the day itself up to 5, then 4 and 5 by turns.
  static int GetRewardIndex(int day);
  // Null for a name that the reward table lacks.
  static const MoneyHandler::Effect* GetReward(int day, bool log);

  // The server's clock in local time.
  engine::Date SynchronizedTime() const;
  // Zero or less when a reward is due.
  engine::Duration RewardTimeLeft() const { return rewardTimeLeft; }
  bool IsRewardDue() const { return rewardTimeLeft <= engine::Duration(); }
  void SynchronizeTime(engine::Date serverTime);
  void EarnReward();
  void CalculateTimeLeft();

 private:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnFocus(bool focused) override;

  void BeginFirstStart();
  void CalculateTimeLeft(bool clockKnown);

  engine::Date nextRewardDate;
  engine::Date lastSynchronizedTime;
  engine::Duration rewardTimeLeft = rewardInterval;
  bool showReward = false;
  bool showScreen = false;
  bool startCalled = false;
  // Whether the server's clock was known at the last frame. game_controller, which is older, forgets it at a focus
  // change before this keeper hears of the change.
  bool clockKnown = false;
  float timeSinceSync = 0;
};
