#pragma once

#include <iterator>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/text.h"

namespace engine {

// throw Error("no car {}", index);
class Error : public std::runtime_error {
 public:
  template <class... Args>
  explicit Error(std::string_view pattern, const Args&... args) : std::runtime_error(Format(pattern, args...)) {}
};

// Runs `work` and logs what it throws, so that one failing callback does not end its neighbours. False if it threw.
template <class Work>
bool Guarded(Work&& work) {
  try {
    work();
    return true;
  } catch (const std::exception& error) {
    Log::Error(error.what());
    return false;
  }
}

template <class List>
bool HasIndex(const List& list, int64_t index) {
  return index >= 0 && index < std::ssize(list);
}

template <class List>
int Count(const List& list) {
  return static_cast<int>(std::size(list));
}

// Indexing that throws when out of range.
template <class List>
decltype(auto) At(List& list, int64_t index) {
  if (!HasIndex(list, index)) throw Error("index {} is outside a list of {}", index, std::size(list));
  return list[static_cast<size_t>(index)];
}

}  // namespace engine
