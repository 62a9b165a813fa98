#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/date.h"
#include "engine/core/event.h"
#include "engine/core/maths.h"
#include "engine/scene/component.h"
#include "store/inapp_item.h"

class Lootbox;
class TradeableObject;

// Counts the day's active play time and pays a ladder of rewards at its marks, in order. The day starts again once
// a day, at the time of day of the first run by the server's clock.
class DailyUserTimeManager : public engine::Component {
 public:
  // One authored rung: a single kind with a positive amount, at a mark of cumulative minutes.
  struct RewardItem {
    static void Describe(engine::Schema<RewardItem>& schema);
    float Seconds() const { return static_cast<float>(minutes) * 60; }

    int engine = 0;
    int nitro = 0;
    int gold = 0;
    int coin = 0;
    int gems = 0;
    int helmet = 0;
    engine::Ref<Lootbox> lootbox;
    int minutes = 0;
  };

  // A rung resolved for the day.
  struct FixReward {
    engine::Ref<TradeableObject> Tradeable() const;

    RewardItem baseReward;
    InappItem item{};
    int amount = 0;
  };

  static constexpr float maxIdleTime = 15;
  static constexpr engine::Duration resetTime{engine::Duration::kTicksPerDay};

  static inline engine::Ref<DailyUserTimeManager> Instance;
  static inline float UserTime = 0;
  static inline float IdleTime = 0;
  static inline bool IsInitialized = false;
  static inline engine::Date lastResetTimeCached;
  static inline int currentPendingReward = -1;
  // None for a rung without a reward.
  static inline std::vector<std::optional<FixReward>> FixRewards;
  static inline engine::Event<InappItem, int> OnRewardCollected;
  static inline engine::Event<> OnRewardStateChanged;

  static void Describe(engine::Schema<DailyUserTimeManager>& schema);

  static int LastRewardCollected();
  static void SetLastRewardCollected(int index);
  int RewardCount() const { return engine::Count(rewards); }
  int NextReward() const;
  bool HasRewardsLeft() const { return LastRewardCollected() < RewardCount() - 1; }
  bool RewardReady() const;
  static bool IsIdle() { return IdleTime >= maxIdleTime; }
  // The countdown to the next reward in whole seconds, as TimeLeftFormatted shows it; none once all are collected.
  std::optional<int64_t> SecondsLeft() const;
  std::string TimeLeftFormatted() const;
  static engine::Date LastResetTime();
  static void SetLastResetTime(engine::Date date);
  static float LastUserTime();
  static void SetLastUserTime(float seconds);
  static bool LoggedRewardReady();
  static void SetLoggedRewardReady(bool logged);
  // None outside the ladder.
  const FixReward* GetRewardItem(int index) const;
  const RewardItem& Rung(int index) const { return engine::At(rewards, index); }
  float SpeedUp() const { return speedUp; }

  void Collect(int index);
  void CollectNoAd(int index);
  void CollectReward();
  void OnRewardEarned(int reward);
  void UpdateFixedRewards();
  void TryResetTime();
  // Forgets the day, for a player reset.
  static void ForgetDay() { IsInitialized = false; }

 private:
  void OnCreate() override;
  void OnFrame() override;
  void OnFocus(bool focused) override;

  void UpdateIdleTime();
  void StartNewDay(engine::Date resetDate);

  std::vector<RewardItem> rewards;
  float speedUp = 1;
  std::optional<engine::Vec2> lastMouse;
};
