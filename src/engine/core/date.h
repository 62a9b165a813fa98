#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A span of time in ticks of 100 ns. Arithmetic saturates.
class Duration {
 public:
  static constexpr int64_t kTicksPerSecond = 10'000'000;
  static constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
  static constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
  static constexpr int64_t kTicksPerDay = 24 * kTicksPerHour;

  constexpr Duration() = default;
  constexpr explicit Duration(int64_t ticks) : ticks(ticks) {}
  // Not-a-number gives zero.
  static Duration FromSeconds(double seconds);
  static Duration FromMilliseconds(double milliseconds) { return FromSeconds(milliseconds / 1000); }
  static Duration FromMinutes(double minutes) { return FromSeconds(minutes * 60); }
  static Duration FromHours(double hours) { return FromSeconds(hours * 3600); }
  static Duration FromDays(double days) { return FromSeconds(days * 86400); }
  // Signed numbers with the units d, h, m and s: "1d12h", "29m59s", "-8h".
  static std::optional<Duration> Parse(std::string_view text);

  constexpr int64_t Ticks() const { return ticks; }

  // The fields of "days hours:minutes:seconds.milliseconds", each with the sign of the whole.
  constexpr int Days() const { return static_cast<int>(ticks / kTicksPerDay); }
  constexpr int Hours() const { return static_cast<int>(ticks / kTicksPerHour % 24); }
  constexpr int Minutes() const { return static_cast<int>(ticks / kTicksPerMinute % 60); }
  constexpr int Seconds() const { return static_cast<int>(ticks / kTicksPerSecond % 60); }
  constexpr int Milliseconds() const { return static_cast<int>(ticks / 10'000 % 1000); }

  constexpr double TotalDays() const { return static_cast<double>(ticks) / kTicksPerDay; }
  constexpr double TotalHours() const { return static_cast<double>(ticks) / kTicksPerHour; }
  constexpr double TotalMinutes() const { return static_cast<double>(ticks) / kTicksPerMinute; }
  constexpr double TotalSeconds() const { return static_cast<double>(ticks) / kTicksPerSecond; }
  constexpr double TotalMilliseconds() const { return static_cast<double>(ticks) / 10'000; }

  constexpr auto operator<=>(const Duration&) const = default;
  Duration operator+(Duration other) const;
  Duration operator-(Duration other) const;
  Duration operator-() const { return Duration() - *this; }
  Duration& operator+=(Duration other) { return *this = *this + other; }
  Duration& operator-=(Duration other) { return *this = *this - other; }

 private:
  int64_t ticks = 0;
};

// Ticks of 100 ns since the start of year 1, held within the years 1 to 9999. Comparison ignores the kind.
class Date {
 public:
  enum class Kind { Unspecified, Utc, Local };

  static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;
  static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

  // The smallest date.
  constexpr Date() = default;
  constexpr explicit Date(int64_t ticks, Kind kind = Kind::Unspecified)
      : ticks(ticks < 0           ? 0
              : ticks > kMaxTicks ? kMaxTicks
                                  : ticks),
        kind(kind) {}
  // Throws for a date that does not exist.
  Date(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, Kind kind = Kind::Unspecified);

  static constexpr Date Max() { return Date(kMaxTicks); }
  // The wall clock of engine::Time. Any thread may ask.
  static Date Now();
  static Date UtcNow();
  // ISO 8601, "2024-03-05" or "2024-03-05T10:00:00.5+01:00". "Z" gives UTC, an offset gives local time.
  static std::optional<Date> Parse(std::string_view text);

  constexpr int64_t Ticks() const { return ticks; }
  constexpr Kind GetKind() const { return kind; }
  constexpr Date WithKind(Kind other) const { return Date(ticks, other); }
  int Year() const;
  int Month() const;
  int Day() const;
  // 0 is Sunday.
  constexpr int DayOfWeek() const { return static_cast<int>((ticks / Duration::kTicksPerDay + 1) % 7); }
  constexpr Duration TimeOfDay() const { return Duration(ticks % Duration::kTicksPerDay); }
  constexpr int Hour() const { return TimeOfDay().Hours(); }
  constexpr int Minute() const { return TimeOfDay().Minutes(); }
  constexpr int Second() const { return TimeOfDay().Seconds(); }
  constexpr Date Midnight() const { return Date(ticks - TimeOfDay().Ticks(), kind); }

  // Each takes an unspecified date to be of the other kind.
  Date ToLocal() const;
  Date ToUtc() const;
  // "2024-03-05T10:00:00", without a zone.
  std::string ToString() const;

  constexpr bool operator==(const Date& other) const { return ticks == other.ticks; }
  constexpr auto operator<=>(const Date& other) const { return ticks <=> other.ticks; }
  Date operator+(Duration span) const { return Date((Duration(ticks) + span).Ticks(), kind); }
  Date operator-(Duration span) const { return *this + -span; }
  constexpr Duration operator-(Date other) const { return Duration(ticks - other.ticks); }

 private:
  int64_t ticks = 0;
  Kind kind = Kind::Unspecified;
};

}  // namespace engine
