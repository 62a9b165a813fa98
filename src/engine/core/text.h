#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

// Texts are UTF-8, and nothing here depends on the locale.
namespace engine {

namespace detail {

using FormatArgument = std::variant<bool, char, int64_t, uint64_t, float, double, std::string_view>;

template <class T>
FormatArgument ToFormatArgument(const T& value) {
  if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, char> || std::is_floating_point_v<T>) {
    return value;
  } else if constexpr (std::is_unsigned_v<T>) {
    return static_cast<uint64_t>(value);
  } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
    return static_cast<int64_t>(value);
  } else {
    return std::string_view(value);
  }
}

std::string Format(std::string_view pattern, std::span<const FormatArgument> arguments);

}  // namespace detail

// Format("{} of {:02}", 1, 9) or Format("{1}-{0}", a, b), in fmt's syntax. Without arguments the pattern is the text.
template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
  if constexpr (sizeof...(Args) == 0) {
    return std::string(pattern);
  } else {
    const detail::FormatArgument arguments[] = {detail::ToFormatArgument(args)...};
    return detail::Format(pattern, arguments);
  }
}

// The whole text must be the number, and the number must fit.
std::optional<int> ParseInt(std::string_view text);
std::optional<int64_t> ParseInt64(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

std::string_view Trim(std::string_view text);
std::vector<std::string> Split(std::string_view text, char separator);
std::string Join(std::span<const std::string> pieces, std::string_view separator);
std::string Replace(std::string_view text, std::string_view from, std::string_view to);
bool Contains(std::string_view text, std::string_view piece);
std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);
// Orders "Level 2" before "Level 10".
bool NaturalLess(std::string_view a, std::string_view b);
// The one of `known` that takes the fewest one-letter edits to reach from `word`; empty when none comes close.
std::string Nearest(std::string_view word, std::span<const std::string> known);

// A malformed byte decodes as U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);
int Utf16Length(std::string_view text);
// The longest start of `text` that fits in `units` UTF-16 units without splitting a character.
std::string CutToUtf16Length(std::string_view text, int units);

}  // namespace engine
