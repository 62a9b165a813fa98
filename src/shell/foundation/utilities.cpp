/*
 * Draws chances and weighted indexes, and keeps times in the preferences as text. A date and a
 * duration are stored alike, as a decimal tick count, so both pass through the same writer and the
 * same parser. Each setter saves at once.
 */
#include "shell/foundation/utilities.h"

#include <numeric>

#include "engine/input/screen.h"
#include "engine/render/camera.h"
#include "engine/storage/prefs.h"

using engine::Date;
using engine::Duration;
using engine::Prefs;

// The two outer tests make 0 and 1 exact: a draw of 0 would otherwise let a chance of 0 succeed.
bool Utilities::Chance(float chance) { return chance > 0 && (chance >= 1 || chance >= engine::Random::Float()); }

// The argument's type picks the scale: Chance(1.0f) is certain, while Chance(1) is about one or
// two in a thousand.
bool Utilities::Chance(int chance) { return chance > 0 && (chance >= 1000 || chance >= engine::Random::Int(0, 1001)); }

int Utilities::Random(const std::vector<float>& weights) {
  const float draw = engine::Random::Float(0, std::accumulate(weights.begin(), weights.end(), 0.0f));
  float sum = 0;
  for (int i = 0; i < engine::Count(weights); ++i) {
    sum += weights[i];
    // With weights 1 and 3, a draw of 0.5 gives index 0 and a draw of 2.5 gives index 1. The sum
    // grows in the same order as the total above, so it reaches any draw up to that total.
    if (sum >= draw) return i;
  }
  return -1;
}

Utilities::Bounds Utilities::GetCameraOrthographicBounds(const engine::Camera& camera) {
  // The cameras clip nothing by depth; these planes stand in for limits.
  constexpr float kNear = 0, kFar = 1000;
  const engine::Vec2 position = camera.Owner().Position();
  const float size = camera.OrthographicSize();
  // Extents are half sizes. A size of 5 at an aspect of 2 covers 20 by 10 units, and a camera at z
  // -10 gets a depth from -10 to 990.
  return {{position.x, position.y, camera.Owner().Z() + (kNear + kFar) / 2},
          {engine::Screen::Aspect() * size, size, (kFar - kNear) / 2}};
}

Duration Utilities::StringToTimeSpan(std::string_view ticks) {
  const std::optional<int64_t> parsed = engine::ParseInt64(ticks);
  if (!parsed) throw engine::Error("\"{}\" is no tick count", ticks);
  return Duration(*parsed);
}

Date Utilities::StringToDateTime(std::string_view ticks) { return Date(StringToTimeSpan(ticks).Ticks()); }

void Utilities::SetPlayerPref(std::string_view key, int value) {
  Prefs::SetInt(key, value);
  Prefs::Save();
}

void Utilities::SetPlayerPref(std::string_view key, Duration value) {
  Prefs::SetString(key, TimeToString(value));
  Prefs::Save();
}

void Utilities::SetPlayerPref(std::string_view key, Date value) { SetPlayerPref(key, Duration(value.Ticks())); }

bool Utilities::GetPlayerPrefBool(std::string_view key, bool defaultValue) {
  // A stored number other than 1 reads as false.
  return Prefs::GetInt(key, defaultValue) == 1;
}

Duration Utilities::GetPlayerPrefTimeSpan(std::string_view key, std::string_view defaultText) {
  // The default is parsed like a stored text, so it must be a tick count too.
  return StringToTimeSpan(Prefs::GetString(key, defaultText));
}

Duration Utilities::GetPlayerPrefTimeSpan(std::string_view key, Duration defaultValue) {
  return GetPlayerPrefTimeSpan(key, TimeToString(defaultValue));
}

Date Utilities::GetPlayerPrefDateTime(std::string_view key, std::string_view defaultText) {
  return StringToDateTime(Prefs::GetString(key, defaultText));
}

Date Utilities::GetPlayerPrefDateTime(std::string_view key, Date defaultValue) {
  return Prefs::Has(key) ? StringToDateTime(Prefs::GetString(key)) : defaultValue;
}

std::string Utilities::FormatTime(Duration time) {
  // Days go into the hours before the cap: 1 day and 2 hours give "26:00:00", and 101 hours, 7
  // minutes and 9 seconds give "99:07:09".
  return engine::Format("{:02}:{:02}:{:02}", std::min(time.Days() * 24 + time.Hours(), 99), time.Minutes(),
                        time.Seconds());
}
