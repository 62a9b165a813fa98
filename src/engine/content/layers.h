#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

// The layers are the `names` of design/layers.yaml; the first is every object's default. Throws for another name.
int LayerIndex(std::string_view name);

// A set of layers. In content: a layer's name, a list of names, or `all`.
struct LayerMask {
  uint32_t bits = 0;

  static constexpr LayerMask All() { return {~0u}; }
  static constexpr LayerMask Of(int layer) { return {1u << layer}; }

  constexpr bool Has(int layer) const { return bits >> layer & 1; }
  constexpr LayerMask operator|(LayerMask other) const { return {bits | other.bits}; }
};

}  // namespace engine
