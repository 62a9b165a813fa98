/*
 * Reads a hex colour into channels from 0 to 1, giving nothing for a malformed text and leaving
 * alpha at 1 when it is absent.
 */
#include "engine/core/color.h"

#include <charconv>

namespace engine {

std::optional<Color> Color::Parse(std::string_view html) {
  if (!html.starts_with('#')) return std::nullopt;
  html.remove_prefix(1);
  // Short forms have one digit per channel: F becomes 15/15, the same as FF.
  const size_t digits = html.size() > 4 ? 2 : 1;
  if (html.size() != 3 * digits && html.size() != 4 * digits) return std::nullopt;

  float channels[] = {1, 1, 1, 1};
  for (size_t i = 0; i * digits < html.size(); ++i) {
    const char* first = html.data() + i * digits;
    unsigned value = 0;
    if (std::from_chars(first, first + digits, value, 16).ptr != first + digits) return std::nullopt;
    channels[i] = static_cast<float>(value) / (digits == 1 ? 15.0f : 255.0f);
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace engine
