/*
 * Advances a 64-bit state through Next and shapes its results into integers, floats and
 * identifiers, so one seed yields one sequence.
 */
#include "engine/core/random.h"

namespace engine {

// SplitMix64. The standard distributions differ between libraries, which would break repeatable runs.
uint64_t RandomStream::Next() {
  uint64_t bits = state += 0x9E3779B97F4A7C15;
  bits = (bits ^ bits >> 30) * 0xBF58476D1CE4E5B9;
  bits = (bits ^ bits >> 27) * 0x94D049BB133111EB;
  return bits ^ bits >> 31;
}

int RandomStream::Int(int min, int max) {
  if (max <= min) return min;
  // Widening first keeps the span from INT_MIN to INT_MAX from overflowing.
  return static_cast<int>(min + static_cast<int64_t>(Next() % static_cast<uint64_t>(int64_t{max} - min)));
}

float RandomStream::Float(float min, float max) {
  constexpr int kBits = 24;
  // 24 bits fit a float exactly; dividing by 2^24 - 1 lets the top draw reach `max`.
  return min + (max - min) * (static_cast<float>(Next() >> (64 - kBits)) / ((1 << kBits) - 1));
}

std::string Random::Guid() {
  const uint64_t high = stream.Next(), low = stream.Next();
  return Format("{:08x}-{:04x}-4{:03x}-{:04x}-{:012x}", high >> 32, high >> 16 & 0xFFFF, high & 0xFFF,
                0x8000 | low >> 50, low & 0xFFFFFFFFFFFF);
}

}  // namespace engine
