#pragma once

#include <optional>

#include "dev/driving/pilot.h"
#include "engine/scene/component.h"

namespace dev {

// Seats a Pilot in the car on whose chassis it is: shows it the track, and passes its choices on to the two pedals.
class Autopilot : public engine::Component {
 public:
  explicit Autopilot(float caution) : caution(caution) {}

 private:
  void OnPhysicsStep() override;
  void OnDisable() override { Press(Pedal::None); }

  Feel LearnCar() const;
  float GroundHeight(float x) const;
  void Press(Pedal pedal) const;

  float caution;
  std::optional<Pilot> pilot;
};

}  // namespace dev
