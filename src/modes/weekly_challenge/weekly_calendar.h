#pragma once

#include "engine/core/date.h"

namespace engine {
template <class>
class Schema;
}

// The week count that every weekly challenge shares: weeks from a start date's midnight, in cycles of `maxWeeks`,
// and the moments of one challenge within it. Every count truncates toward zero.
struct WeeklyCalendar {
  struct DayTime {
    static void Describe(engine::Schema<DayTime>& schema);
    DayTime() = default;
    DayTime(int hour, int minute, int second) : hour(hour), minute(minute), second(second) {}

    int Hour() const { return hour; }
    int Minute() const { return minute; }
    int Second() const { return second; }
    engine::Duration Span() const;

    int hour = 12;
    int minute = 0;
    int second = 0;
  };

  // When a challenge is evaluated in each cycle, and for how many days before that it is open.
  struct Timing {
    int evaluationWeek = 0;
    int evaluationDay = 1;
    DayTime evaluationTime;
    int duration = 7;
  };

  static constexpr engine::Duration closeOffset = engine::Duration(engine::Duration::kTicksPerDay);

  engine::Date start;
  int maxWeeks = 8;

  engine::Duration Cycle() const { return engine::Duration(7 * maxWeeks * engine::Duration::kTicksPerDay); }
  int WholeDays(engine::Date now) const { return (now - start).Days(); }
  int TotalWeeks(engine::Date now) const { return WholeDays(now) / 7; }
  int CurrentWeek(engine::Date now) const { return TotalWeeks(now) % maxWeeks; }
  int CurrentDay(engine::Date now) const { return WholeDays(now) % 7; }

  // Never before `now`.
  engine::Date NextEvaluation(const Timing& timing, engine::Date now) const;
  engine::Date NearestStart(const Timing& timing, engine::Date now) const;
  // Of the run that is open, or else of the last one.
  engine::Date PreviousStart(const Timing& timing, engine::Date now) const;
  // A day after the last evaluation.
  engine::Date NextClose(const Timing& timing, engine::Date now) const;
  bool IsOpen(const Timing& timing, engine::Date now) const;
  // The week in the ranking id. A closed challenge keeps that of its last run, so that its board can still be read
  // after the next week has begun.
  int UploadWeek(const Timing& timing, engine::Date now) const;
};
