#pragma once

#include <optional>

#include "economy/skins/skin_table.h"
#include "engine/content/assets.h"
#include "engine/core/date.h"
#include "modes/weekly_challenge/weekly_calendar.h"
#include "store/inapp_item.h"

class Level;

// A timed race on one section of a career level, evaluated once a cycle and open for `duration` days before that.
// Every moment comes from the server's clock; the ones that take `now` are the arithmetic behind the properties.
class WeeklyChallenge : public engine::Asset {
 public:
  using DayTime = WeeklyCalendar::DayTime;

  struct Reward {
    static void Describe(engine::Schema<Reward>& schema);
    Reward() = default;
    Reward(InappItem rewardItem, int rewardValue) : rewardItem(rewardItem), rewardValue(rewardValue) {}

    InappItem RewardItem() const { return rewardItem; }
    // A quantity, or the index of a car.
    int RewardValue() const { return rewardValue; }

    InappItem rewardItem = InappItem::COIN;
    int rewardValue = 0;
  };

  static void Describe(engine::Schema<WeeklyChallenge>& schema);

  const std::string& UniqueID() const { return uniqueID; }
  const std::string& DisplayName() const { return displayName; }
  const engine::Ref<::Level>& Level() const { return level; }
  int Section() const { return section; }
  int EvaluationWeek() const { return evaluationWeek; }
  int EvaluationDay() const { return evaluationDay; }
  const DayTime& ActiveTime() const { return evaluationTime; }
  int Duration() const { return duration; }
  CarTier AllowedCars() const { return allowedCars; }
  int FixCar() const { return fixCar; }
  int MinUpgrades() const { return minUpgrades; }
  int MaxUpgrades() const { return maxUpgrades; }
  int LastRewardedPlace() const { return lastRewardedPlace; }
  const Reward& Reward1st() const { return reward1st; }
  const Reward& Reward2nd() const { return reward2nd; }
  const Reward& Reward3rd() const { return reward3rd; }
  const Reward& Reward4th() const { return reward4th; }
  const Reward& Reward5th() const { return reward5th; }
  const Reward& Reward10th() const { return reward10th; }
  const Reward& RewardLast() const { return rewardLast; }

  WeeklyCalendar::Timing Timing() const { return {evaluationWeek, evaluationDay, evaluationTime, duration}; }

  // The smallest date while the server's time is unknown.
  engine::Date NextEvaluationDateTime() const;
  engine::Date NearestStartTime() const;
  engine::Date PreviousStartTime() const;
  engine::Date NextCloseDateTime() const;
  // Never before the server's time is known.
  bool IsInsidePlayableTimeFrame() const;
  bool IsInsideUploadTimeFrame() const { return IsInsidePlayableTimeFrame(); }

  // By tier alone; the engine range is not applied.
  std::vector<int> GetAllowedCars() const;
  bool IsCarValid(int car) const;
  bool HasPurchasedValidCars(const std::vector<int>& ownedCars) const;
  std::optional<Reward> GetReward(int rank) const;
  // With an item that names a whole kind drawn as a concrete one, of the same amount.
  std::optional<Reward> GetFixedReward(int rank) const;

 private:
  void OnLoaded() override;

  std::string uniqueID;
  std::string displayName = "Weekly challenge";
  engine::Ref<::Level> level;
  int section = 0;
  int evaluationWeek = 0;
  int evaluationDay = 1;
  DayTime evaluationTime;
  int duration = 7;
  CarTier allowedCars = CarTier::Any;
  int fixCar = 0;
  int minUpgrades = 0;
  int maxUpgrades = 19;
  int lastRewardedPlace = 20;
  Reward reward1st, reward2nd, reward3rd, reward4th, reward5th, reward10th, rewardLast;
};
