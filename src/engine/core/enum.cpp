#include "engine/core/enum.h"

namespace engine {

// A loop rather than filtered views, which clang cannot take from GCC 12's library.
bool detail::SpellsName(std::string_view text, std::string_view name) {
  const auto skipDashes = [](std::string_view& rest) {
    while (!rest.empty() && (rest.front() == '-' || rest.front() == '_')) rest.remove_prefix(1);
  };
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
  if (name.empty()) return false;
  for (;; text.remove_prefix(1), name.remove_prefix(1)) {
    skipDashes(text);
    skipDashes(name);
    if (text.empty() || name.empty()) return text.empty() && name.empty();
    if (lower(text.front()) != lower(name.front())) return false;
  }
}

}  // namespace engine
