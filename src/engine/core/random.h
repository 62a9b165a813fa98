#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/error.h"

namespace engine {

// A repeatable stream of random numbers. Looks and sounds keep one of their own, so that drawing changes no outcome.
class RandomStream {
 public:
  explicit RandomStream(uint64_t seed = 1) : state(seed) {}

  uint64_t Next();
  // From `min` up to but not including `max`; `min` when the range is empty.
  int Int(int min, int max);
  // From `min` to `max` inclusive.
  float Float(float min = 0, float max = 1);

 private:
  uint64_t state;
};

// The stream that the game's rules draw from. Main thread only, and not for secrets.
class Random {
 public:
  static void Seed(uint64_t seed) { stream = RandomStream(seed); }

  static int Int(int min, int max) { return stream.Int(min, max); }
  static float Float(float min = 0, float max = 1) { return stream.Float(min, max); }
  static std::string Guid();

  // Throws for an empty list.
  template <class List>
  static decltype(auto) Pick(List& list) {
    return At(list, Int(0, Count(list)));
  }
  template <class List>
  static void Shuffle(List& list) {
    for (int i = Count(list) - 1; i > 0; --i) std::swap(list[i], list[Int(0, i + 1)]);
  }

 private:
  static inline RandomStream stream{1};
};

}  // namespace engine
