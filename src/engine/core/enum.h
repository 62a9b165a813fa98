#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <utility>

// Names of enumerators with values from 0 to 99, read from the compiler's own spelling of them.
namespace engine {

namespace detail {

template <auto Value>
constexpr std::string_view EnumeratorName() {
  // "... [with auto Value = Key::Left; ...]", or "(Key)42" for a value without a name.
  std::string_view text = __PRETTY_FUNCTION__;
  text.remove_prefix(text.find("Value = "));
  text = text.substr(0, text.find_first_of(";]"));
  text.remove_prefix(text.find_last_of(" :)") + 1);
  return text.front() >= '0' && text.front() <= '9' ? std::string_view() : text;
}

template <class Enum>
inline constexpr auto kEnumNames = []<int... Values>(std::integer_sequence<int, Values...>) {
  return std::array{EnumeratorName<static_cast<Enum>(Values)>()...};
}
(std::make_integer_sequence<int, 100>());

// "top-left" and "top_left" both spell TopLeft.
bool SpellsName(std::string_view text, std::string_view name);

}  // namespace detail

// Empty for a value without a name.
template <class Enum>
constexpr std::string_view EnumName(Enum value) {
  const auto index = static_cast<size_t>(value);
  return index < detail::kEnumNames<Enum>.size() ? detail::kEnumNames<Enum>[index] : std::string_view();
}

template <class Enum>
std::optional<Enum> ParseEnum(std::string_view text) {
  for (size_t index = 0; index < detail::kEnumNames<Enum>.size(); ++index) {
    if (detail::SpellsName(text, detail::kEnumNames<Enum>[index])) return static_cast<Enum>(index);
  }
  return std::nullopt;
}

}  // namespace engine
