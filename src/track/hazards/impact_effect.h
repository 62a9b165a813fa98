#pragma once

#include "engine/scene/component.h"

// The debris and the noise of a hit. It removes its object once both are over.
class ImpactEffect : public engine::Component {
  void OnFirstFrame() override;
  void OnFrame() override;
};
