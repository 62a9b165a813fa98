#pragma once

#include <filesystem>
#include <functional>

#include "engine/core/text.h"

namespace engine {

// Warnings and errors go to the terminal, everything to the log file. Any thread may log.
class Log {
 public:
  enum class Level { Info, Warning, Error };
  using Listener = std::function<void(Level, std::string_view)>;

  template <class... Args>
  static void Info(std::string_view pattern, const Args&... args) {
    Write(Level::Info, Format(pattern, args...));
  }
  template <class... Args>
  static void Warning(std::string_view pattern, const Args&... args) {
    Write(Level::Warning, Format(pattern, args...));
  }
  template <class... Args>
  static void Error(std::string_view pattern, const Args&... args) {
    Write(Level::Error, Format(pattern, args...));
  }
  static void Write(Level level, std::string_view line);

  // Starts a size-bounded log file; an empty path ends it.
  static void SetFile(const std::filesystem::path& file);
  // Hands every line to `listener` in place of the terminal; an empty one gives the terminal back.
  static void SetListener(Listener listener);
};

}  // namespace engine
