#pragma once

#include "engine/scene/component.h"
#include "store/inapp_item.h"

namespace engine {
class Template;
}

// How the challenge screens picture a reward: a car on its own, anything else on a card with its amount.
struct RewardPreview {
  engine::Ref<engine::Template> rewardPoster, carReward;

  // Nothing for an item that the catalogue lacks. `anyGem` shows a gem, drawn or not, with the picture of gems.
  void Show(InappItem item, int amount, const engine::Ref<engine::Object>& parent, bool anyGem) const;
};
