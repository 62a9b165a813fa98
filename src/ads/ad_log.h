/*
 * Passes the ad layer's messages to the engine log or drops them, according to one static mode
 * that the manager sets when it becomes the instance.
 */
#pragma once

#include "engine/core/log.h"

namespace Brenwick::AdManagement {

enum class LoggingMode { Disabled, Basic, Detailed };

// The ad layer's log lines, filtered by the manager's authored mode.
class AdLog {
 public:
  static inline LoggingMode mode = LoggingMode::Basic;

  static void Basic(const std::string& line) { Either(line, line); }
  // Both strings are built by the caller before the mode is checked, so a Format call in an
  // argument costs its time even in Disabled.
  static void Either(const std::string& basic, const std::string& detailed) {
    if (mode != LoggingMode::Disabled) engine::Log::Info(mode == LoggingMode::Basic ? basic : detailed);
  }
  template <class... Args>
  static void Detailed(std::string_view pattern, const Args&... args) {
    if (mode == LoggingMode::Detailed) engine::Log::Info(pattern, args...);
  }
  template <class... Args>
  static void DetailedError(std::string_view pattern, const Args&... args) {
    if (mode == LoggingMode::Detailed) engine::Log::Error(pattern, args...);
  }
};

}  // namespace Brenwick::AdManagement
