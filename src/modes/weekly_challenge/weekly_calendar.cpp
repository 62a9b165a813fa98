/*
 * Computes a challenge's moments within the repeating cycle. NextEvaluation is the base from which
 * the starts, the close and the open state are derived, and UploadWeek builds on the start and the
 * open state. The caller passes in the current time, so nothing here reads a clock.
 */
#include "modes/weekly_challenge/weekly_calendar.h"

#include "engine/content/schema.h"

using engine::Date;
using engine::Duration;

namespace {

Duration Days(int days) { return Duration(days * Duration::kTicksPerDay); }

}  // namespace

void WeeklyCalendar::DayTime::Describe(engine::Schema<DayTime>& schema) {
  schema.Optional("hour", &DayTime::hour).Optional("minute", &DayTime::minute).Optional("second", &DayTime::second);
}

Duration WeeklyCalendar::DayTime::Span() const {
  return Duration((hour * 3600LL + minute * 60LL + second) * Duration::kTicksPerSecond);
}

Date WeeklyCalendar::NextEvaluation(const Timing& timing, Date now) const {
  // With 8 weeks in a cycle, an evaluation in week 0 on day 1, and now on day 23 (week 3, day 2),
  // the offset is -22. That moment has passed, so the result moves on by 56 days to day 57.
  const int offset = (timing.evaluationWeek - CurrentWeek(now)) * 7 + timing.evaluationDay - CurrentDay(now);
  const Date candidate = (now + Days(offset)).Midnight() + timing.evaluationTime.Span();
  return candidate < now ? candidate + Cycle() : candidate;
}

Date WeeklyCalendar::NearestStart(const Timing& timing, Date now) const {
  return NextEvaluation(timing, now) - Days(timing.duration);
}

Date WeeklyCalendar::PreviousStart(const Timing& timing, Date now) const {
  const Date nearest = NearestStart(timing, now);
  return nearest <= now ? nearest : nearest - Cycle();
}

Date WeeklyCalendar::NextClose(const Timing& timing, Date now) const {
  const Date next = NextEvaluation(timing, now);
  // At the very moment of evaluation `next` equals `now` and already is the last evaluation.
  return (next > now ? next - Cycle() : next) + closeOffset;
}

bool WeeklyCalendar::IsOpen(const Timing& timing, Date now) const {
  const Duration remaining = NextEvaluation(timing, now) - now;
  // Both ends are excluded: at the exact start and at the evaluation itself the challenge is
  // closed.
  return remaining > Duration() && remaining < Days(timing.duration);
}

int WeeklyCalendar::UploadWeek(const Timing& timing, Date now) const {
  const Date runStart = PreviousStart(timing, now);
  const int startWeek = TotalWeeks(runStart);
  const Date moment = IsOpen(timing, now) ? now : std::min(now, runStart + Days(timing.duration));
  const int totalWeeks = TotalWeeks(moment);
  // A run from day 50 to day 57 starts in week 7 and ends in week 8. Its days in week 7 are raised
  // by one, so the whole run gets 8.
  return startWeek == totalWeeks ? totalWeeks + 1 : totalWeeks;
}
