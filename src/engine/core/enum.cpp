#include "engine/core/enum.h"

#include <algorithm>
#include <ranges>

namespace engine {

bool detail::SpellsName(std::string_view text, std::string_view name) {
  const auto letters = std::views::filter([](char c) { return c != '-' && c != '_'; });
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
  return !name.empty() && std::ranges::equal(text | letters, name | letters, {}, lower, lower);
}

}  // namespace engine
