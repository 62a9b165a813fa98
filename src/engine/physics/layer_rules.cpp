/*
 * Reads from the design which layers meet and which ones rays see, and makes each listed pair hold
 * both ways.
 */
#include "engine/physics/layer_rules.h"

#include "engine/content/design.h"
#include "engine/content/read.h"

namespace engine {

LayerRules::LayerRules() {
  const Node& rules = Design::Get("layers");
  seenByRays = rules["seenByRays"].As<LayerMask>();
  for (const auto& [name, list] : rules["meets"].Entries()) {
    int layer = 0;
    list.Blame([&, &name = name] { layer = LayerIndex(name); });
    const auto others = list.As<LayerMask>();
    meets[layer] = meets[layer] | others;
    // Naming layer 5 under layer 2 also sets bit 2 in the mask of layer 5.
    for (int other = 0; other < Count(meets); ++other) {
      if (others.Has(other)) meets[other] = meets[other] | LayerMask::Of(layer);
    }
  }
}

}  // namespace engine
