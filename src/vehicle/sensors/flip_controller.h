#pragma once

#include <optional>

#include "engine/scene/component.h"

namespace engine {
class RigidBody;
}

// Pays for the whole turns that the car makes in one flight.
class FlipController : public engine::Component {
 public:
  static void Describe(engine::Schema<FlipController>& schema);

  // A turn counts once it is more than complete.
  static int CountFlips(float degrees) { return std::max(0, engine::CeilToInt(std::abs(degrees) / 360) - 1); }

 private:
  void OnFrame() override;

  static void Pay(int flips);

  engine::Ref<engine::RigidBody> theRB;
  // Set while a flight is being measured.
  std::optional<float> startRotation;
};
