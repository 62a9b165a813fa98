#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/core/date.h"
#include "engine/core/maths.h"
#include "engine/core/random.h"
#include "engine/core/ref.h"

namespace engine {
class Camera;
}

// Chances, weighted picks, and times in the preferences and in texts.
class Utilities {
 public:
  struct Bounds {
    engine::Vec3 center;
    engine::Vec3 extents;
  };

  struct Editor {
    // Marks an object, scene object or component as edited. The app has no editor to tell.
    static void SetDirty(const engine::Referent&) {}
  };

  static bool Chance(float chance);
  // Per mille.
  static bool Chance(int chance);
  // An index drawn by weight; -1 when there is none.
  static int Random(const std::vector<float>& weights);
  // These give the default value for an empty list.
  template <class Item>
  static Item Random(const std::vector<Item>& items) {
    return items.empty() ? Item{} : engine::Random::Pick(items);
  }
  template <class Item>
  static Item Random(const std::vector<std::pair<Item, float>>& weighted) {
    std::vector<float> weights;
    for (const auto& pair : weighted) weights.push_back(pair.second);
    const int index = Random(weights);
    return index < 0 ? Item{} : weighted[index].first;
  }

  static Bounds GetCameraOrthographicBounds(const engine::Camera& camera);

  // Times are stored as their tick count in decimal. Reading any other text throws.
  static std::string TimeToString(engine::Duration time) { return std::to_string(time.Ticks()); }
  static std::string TimeToString(engine::Date time) { return std::to_string(time.Ticks()); }
  static engine::Duration StringToTimeSpan(std::string_view ticks);
  static engine::Date StringToDateTime(std::string_view ticks);

  // These save the preferences at once.
  static void SetPlayerPref(std::string_view key, int value);
  static void SetPlayerPref(std::string_view key, engine::Duration value);
  static void SetPlayerPref(std::string_view key, engine::Date value);
  static bool GetPlayerPrefBool(std::string_view key, bool defaultValue);
  static engine::Duration GetPlayerPrefTimeSpan(std::string_view key, std::string_view defaultText);
  static engine::Duration GetPlayerPrefTimeSpan(std::string_view key, engine::Duration defaultValue);
  static engine::Date GetPlayerPrefDateTime(std::string_view key, std::string_view defaultText);
  static engine::Date GetPlayerPrefDateTime(std::string_view key, engine::Date defaultValue);

  // "hh:mm:ss"; a duration shows 99 hours at most.
  static std::string FormatTime(engine::Date time) { return FormatTime(time.TimeOfDay()); }
  static std::string FormatTime(engine::Duration time);
  // Likewise, but without the whole days.
  static std::string FormatCountdown(engine::Duration left) { return FormatTime(engine::Date() + left); }
};
