/*
 * Answers from one mask per layer whether two layers meet; a layer must be 0 to 31, as it indexes
 * the array.
 */
#pragma once

#include <array>

#include "engine/content/layers.h"

namespace engine {

// The physics half of design/layers.yaml.
class LayerRules {
 public:
  LayerRules();

  bool Meet(int layer, int other) const { return meets[layer].Has(other); }
  LayerMask SeenByRays() const { return seenByRays; }

 private:
  std::array<LayerMask, 32> meets;
  LayerMask seenByRays;
};

}  // namespace engine
