#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The purchase log. Its lines go to the game's log and, when enabled, to a file of their own.
class IAPLogger {
 public:
  static constexpr int maxLines = 1000;

  static inline bool Enabled = false;

  static void Log(const std::string& text);
  static void LogError(const std::string& text);
  static void Load();
  static void Save();

  static std::filesystem::path FilePath();
  static bool FileExists();

 private:
  static void Append(const std::string& text);
  static std::string StarDate();

  static inline std::optional<std::vector<std::string>> currentLogs;
};
