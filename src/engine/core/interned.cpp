#include "engine/core/interned.h"

#include <mutex>
#include <unordered_set>

namespace engine {
namespace {

struct Hash {
  using is_transparent = void;
  size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
};

}  // namespace

Interned::Interned(std::string_view given) {
  // Neither emptied nor destroyed at exit, as objects in other statics hold its texts.
  static std::mutex& guard = *new std::mutex;
  static auto& texts = *new std::unordered_set<std::string, Hash, std::equal_to<>>;
  const std::lock_guard lock(guard);
  auto found = texts.find(given);
  if (found == texts.end()) found = texts.emplace(given).first;
  text = &*found;
}

const std::string& Interned::Empty() {
  static const std::string& empty = *new std::string;
  return empty;
}

}  // namespace engine
