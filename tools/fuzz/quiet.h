#pragma once

#include "engine/core/log.h"

namespace fuzz {

// The readers log what they reject; a fuzzer would print millions of such lines.
inline void SilenceLog() {
  static const bool silenced = (engine::Log::SetListener([](engine::Log::Level, std::string_view) {}), true);
  (void)silenced;
}

}  // namespace fuzz
