#pragma once

#include <optional>

#include "economy/skins/skin_table.h"
#include "engine/content/assets.h"
#include "engine/core/date.h"
#include "store/inapp_item.h"

class Level;

// The week count that every challenge shares: weeks from a start date's midnight, in cycles of `maxWeeks`.
struct WeeklyCalendar {
  engine::Date start;
  int maxWeeks = 8;

  engine::Duration Cycle() const { return engine::Duration::FromDays(7.0 * maxWeeks); }
  // Truncated toward zero, like every count here.
  int WholeDays(engine::Date now) const { return (now - start).Days(); }
  int TotalWeeks(engine::Date now) const { return WholeDays(now) / 7; }
  int CurrentWeek(engine::Date now) const { return TotalWeeks(now) % maxWeeks; }
  int CurrentDay(engine::Date now) const { return WholeDays(now) % 7; }
};

// A timed race on one section of a career level, evaluated once a cycle and open for `duration` days before that.
// Every moment comes from the server's clock; the ones that take `now` are the arithmetic behind the properties.
class WeeklyChallenge : public engine::Asset {
 public:
  struct DayTime {
    static void Describe(engine::Schema<DayTime>& schema);
    DayTime() = default;
    DayTime(int hour, int minute, int second) : hour(hour), minute(minute), second(second) {}

    int Hour() const { return hour; }
    int Minute() const { return minute; }
    int Second() const { return second; }

    int hour = 12;
    int minute = 0;
    int second = 0;
  };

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

  engine::Date NextEvaluationAt(const WeeklyCalendar& calendar, engine::Date now) const;
  engine::Date NearestStartAt(const WeeklyCalendar& calendar, engine::Date now) const;
  engine::Date PreviousStartAt(const WeeklyCalendar& calendar, engine::Date now) const;
  engine::Date NextCloseAt(const WeeklyCalendar& calendar, engine::Date now) const;
  bool IsOpenAt(const WeeklyCalendar& calendar, engine::Date now) const;
  // The week in the ranking id. A closed challenge keeps that of its last run, so that its board can still be read
  // after the next week has begun.
  int UploadWeekAt(const WeeklyCalendar& calendar, engine::Date now) const;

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
