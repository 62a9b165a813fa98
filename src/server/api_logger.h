#pragma once

#include <deque>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/text.h"

// The server client's own log, kept in memory between focus changes. Main thread only.
class APILogger {
 public:
  static constexpr size_t maxLines = 1000;

  static void Log(std::string_view log);
  template <class... Args>
  static void LogFormat(std::string_view format, const Args&... args) {
    Log(engine::Format(format, args...));
  }
  static void LogException(const std::exception& ex);

  static void Load();
  static void Save();

  static std::filesystem::path FilePath();
  static bool FileExists();
  static std::string StarDate();

 private:
  static void Append(std::string_view text);

  static inline std::optional<std::deque<std::string>> currentLogs;
};
