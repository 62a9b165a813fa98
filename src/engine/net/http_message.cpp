/*
 * Turns text into one percent-encoded path segment and back, byte by byte, and finds control
 * characters in text.
 */
#include "engine/net/http_message.h"

#include <algorithm>
#include <charconv>

#include "engine/core/text.h"

namespace engine {

std::string EncodePathSegment(std::string_view text) {
  std::string segment;
  for (const char c : text) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '_' || c == '.' || c == '~';
    // The cast matters where char is signed: a UTF-8 é is the bytes C3 A9 and becomes %C3%A9, not
    // negative numbers.
    segment += plain ? std::string(1, c) : Format("%{:02X}", static_cast<uint8_t>(c));
  }
  return segment;
}

std::optional<std::string> DecodePathSegment(std::string_view segment) {
  std::string text;
  for (size_t i = 0; i < segment.size(); ++i) {
    uint8_t byte = segment[i];
    if (byte == '%') {
      // Two digits must follow: for "%4" both i + 2 and the size are 2, so it fails.
      if (i + 2 >= segment.size()) return std::nullopt;
      const char* digits = &segment[i + 1];
      if (std::from_chars(digits, digits + 2, byte, 16).ptr != digits + 2) return std::nullopt;
      i += 2;
    }
    text += static_cast<char>(byte);
  }
  return text;
}

bool HasControlCharacter(std::string_view text) {
  return std::ranges::any_of(text, [](unsigned char c) { return c < 0x20 || c == 0x7F; });
}

}  // namespace engine
