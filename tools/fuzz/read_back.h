#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/error.h"
#include "engine/storage/json.h"

namespace fuzz {

// Reads a reply with `read`, as the game does. What it accepts must be written and read again unchanged, or the
// local server, which writes these records, could send what the game reads otherwise.
template <class T>
std::optional<T> ReadBack(std::string_view body, T (*read)(std::string_view) = &engine::FromJson<T>) {
  try {
    T reply = read(body);
    const std::string json = engine::ToJson(reply);
    if (engine::ToJson(read(json)) != json) std::abort();
    return reply;
  } catch (const engine::Error&) {
    return std::nullopt;
  }
}

}  // namespace fuzz
