/*
 * Turns tick counts into calendar fields and text, and back. Dates built from separate fields, by
 * the constructor or by Date::Parse, go through TicksOf, which decides whether they exist. Both
 * parsers eat the text from its front, and Take leaves it untouched on a mismatch, so an optional
 * part is simply tried.
 */
#include "engine/core/date.h"

#include <chrono>

#include "engine/core/error.h"
#include "engine/core/time.h"

namespace engine {
namespace {

// Saturation uses -kLargest as its low end, so that negating a saturated span gives the other end
// exactly.
constexpr int64_t kLargest = std::numeric_limits<int64_t>::max();
constexpr int64_t kUnixEpochDays = Date::kUnixEpochTicks / Duration::kTicksPerDay;

// Shifts the day count from year 1 to the 1970 base of std::chrono. Date keeps its ticks at zero
// or above, so the division rounds down to the start of the day.
std::chrono::year_month_day Calendar(int64_t ticks) {
  return std::chrono::sys_days(std::chrono::days(ticks / Duration::kTicksPerDay - kUnixEpochDays));
}

std::optional<int64_t> TicksOf(int year, int month, int day, int hour, int minute, int second) {
  const auto within = [](int value, int low, int high) { return value >= low && value <= high; };
  // Tested before the chrono types are built, as those store a month or day in fewer bits than an
  // int. Whether the month has that day, as with 30 February, is left to ok().
  if (!within(year, 1, 9999) || !within(month, 1, 12) || !within(day, 1, 31)) return std::nullopt;
  const auto date = std::chrono::year(year) / month / day;
  if (!date.ok() || !within(hour, 0, 23) || !within(minute, 0, 59) || !within(second, 0, 59)) return std::nullopt;
  const int64_t days = std::chrono::sys_days(date).time_since_epoch().count() + kUnixEpochDays;
  return (((days * 24 + hour) * 60 + minute) * 60 + second) * Duration::kTicksPerSecond;
}

bool Take(std::string_view& text, char expected) {
  if (!text.starts_with(expected)) return false;
  text.remove_prefix(1);
  return true;
}

bool TakeDigits(std::string_view& text, size_t count, int& value) {
  // With digits throughout, the search gives npos, which is never below count. ParseInt then sees
  // nothing but digits.
  if (text.size() < count || text.find_first_not_of("0123456789") < count) return false;
  value = *ParseInt(text.substr(0, count));
  text.remove_prefix(count);
  return true;
}

}  // namespace

Duration Duration::FromSeconds(double seconds) {
  const double ticks = std::round(seconds * kTicksPerSecond);
  // Not-a-number would pass the range test below and reach a cast that is undefined for it.
  if (std::isnan(ticks)) return {};
  // As a double kLargest rounds up to 2^63, which the cast cannot hold, hence >= rather than >.
  if (std::abs(ticks) >= static_cast<double>(kLargest)) return Duration(ticks > 0 ? kLargest : -kLargest);
  return Duration(static_cast<int64_t>(ticks));
}

std::optional<Duration> Duration::Parse(std::string_view text) {
  const bool negative = Take(text, '-');
  if (!negative) Take(text, '+');
  double seconds = 0;
  // Runs at least once, so an empty text or a lone sign fails. "-1h30m" sums 3600 and 1800, and
  // the sign then applies to the whole: -5400 seconds.
  do {
    const size_t unit = text.find_first_of("dhms");
    const std::optional<double> amount = ParseDouble(text.substr(0, unit));
    if (unit == std::string_view::npos || !amount) return std::nullopt;
    seconds += *amount * (text[unit] == 'd' ? 86400 : text[unit] == 'h' ? 3600 : text[unit] == 'm' ? 60 : 1);
    text.remove_prefix(unit + 1);
  } while (!text.empty());
  return FromSeconds(negative ? -seconds : seconds);
}

Duration Duration::operator+(Duration other) const {
  int64_t sum = 0;
  // A sum overflows only when both signs agree, so the sign of `other` tells which end was passed.
  return Duration(__builtin_add_overflow(ticks, other.ticks, &sum) ? other.ticks > 0 ? kLargest : -kLargest : sum);
}

Duration Duration::operator-(Duration other) const {
  int64_t rest = 0;
  return Duration(__builtin_sub_overflow(ticks, other.ticks, &rest) ? other.ticks < 0 ? kLargest : -kLargest : rest);
}

Date::Date(int year, int month, int day, int hour, int minute, int second, Kind kind) : kind(kind) {
  const std::optional<int64_t> valid = TicksOf(year, month, day, hour, minute, second);
  if (!valid) throw Error("{}-{}-{} {}:{}:{} is no date", year, month, day, hour, minute, second);
  ticks = *valid;
}

Date Date::Now() { return UtcNow().ToLocal(); }
Date Date::UtcNow() { return Time::WallClock(); }

std::optional<Date> Date::Parse(std::string_view text) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (!(TakeDigits(text, 4, year) && Take(text, '-') && TakeDigits(text, 2, month) && Take(text, '-') &&
        TakeDigits(text, 2, day))) {
    return std::nullopt;
  }
  if (Take(text, 'T') || Take(text, ' ')) {
    if (!(TakeDigits(text, 2, hour) && Take(text, ':') && TakeDigits(text, 2, minute))) return std::nullopt;
    if (Take(text, ':') && !TakeDigits(text, 2, second)) return std::nullopt;
  }
  std::optional<int64_t> ticks = TicksOf(year, month, day, hour, minute, second);
  if (!ticks) return std::nullopt;
  if (Take(text, '.')) {
    int64_t worth = Duration::kTicksPerSecond;
    // ".5" adds 5 * 1,000,000 ticks. From the eighth digit on `worth` is 0, so finer digits are
    // read but add nothing.
    for (int digit = 0; TakeDigits(text, 1, digit);) *ticks += digit * (worth /= 10);
  }

  if (text.empty()) return Date(*ticks);
  if (text == "Z") return Date(*ticks, Kind::Utc);
  const bool west = Take(text, '-');
  // The clock time is already in `ticks`, so `hour` and `minute` are free to hold the offset.
  if (!(west || Take(text, '+')) || !TakeDigits(text, 2, hour)) return std::nullopt;
  Take(text, ':');
  minute = 0;
  if (!text.empty() && (!TakeDigits(text, 2, minute) || !text.empty())) return std::nullopt;
  return (Date(*ticks, Kind::Utc) - Duration::FromMinutes((hour * 60 + minute) * (west ? -1 : 1))).ToLocal();
}

int Date::Year() const { return static_cast<int>(Calendar(ticks).year()); }
int Date::Month() const { return static_cast<int>(static_cast<unsigned>(Calendar(ticks).month())); }
int Date::Day() const { return static_cast<int>(static_cast<unsigned>(Calendar(ticks).day())); }

Date Date::ToLocal() const {
  return kind == Kind::Local ? *this : (*this + Time::ZoneOffset(*this)).WithKind(Kind::Local);
}

// Suppose the offset, looked up by UTC, goes from +1 to +2 hours at 01:00. Local 01:30 first finds
// +2 and guesses 23:30; there the offset is +1, which gives the right 00:30.
Date Date::ToUtc() const {
  if (kind == Kind::Utc) return *this;
  // The second look-up settles dates near a change of daylight saving.
  const Date guess = *this - Time::ZoneOffset(*this);
  return (*this - Time::ZoneOffset(guess)).WithKind(Kind::Utc);
}

std::string Date::ToString() const {
  return Format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", Year(), Month(), Day(), Hour(), Minute(), Second());
}

}  // namespace engine
