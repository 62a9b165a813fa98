#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/date.h"

namespace engine {

// The player's typed key-value store. It lives in memory and reaches the disk on Save, on focus loss and at exit.
// A key has one value; reading it as another type gives the fallback. Main thread only.
class Prefs {
 public:
  static int GetInt(std::string_view key, int fallback = 0);
  static float GetFloat(std::string_view key, float fallback = 0);
  static std::string GetString(std::string_view key, std::string_view fallback = {});
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  // A date is kept as the text of its ticks; none when the key holds no such text.
  static std::optional<Date> GetDate(std::string_view key, Date::Kind kind = Date::Kind::Unspecified);
  static void SetDate(std::string_view key, Date date);

  static bool Has(std::string_view key);
  static void Delete(std::string_view key);
  static void DeleteAll();

  // Replaces every value with the file's, and makes it the one that Save writes. A damaged file is set aside.
  static void Load(const std::filesystem::path& file);
  // Costs nothing when nothing changed. A failure is logged, and the next Save tries again.
  static void Save();
};

}  // namespace engine
