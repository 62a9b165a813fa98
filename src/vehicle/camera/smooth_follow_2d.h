#pragma once

#include <array>
#include <optional>

#include "engine/scene/component.h"

namespace engine {
class Camera;
}
class CarController;

// On the race camera: holds the car left of the middle, and backs away as it gains speed.
class SmoothFollow2D : public engine::Component {
 public:
  static inline engine::Ref<SmoothFollow2D> Instance;

  static void Describe(engine::Schema<SmoothFollow2D>& schema);

  bool Freeze() const { return frozen; }
  void SetFreeze(bool freeze) { frozen = freeze; }

 private:
  void OnCreate() override { Instance = this; }
  void OnAfterFrame() override;

  void Zoom(const CarController& car);
  void FitFieldOfView(engine::Camera& camera) const;

  engine::Ref<engine::Object> target;
  std::string targetTag = "Car";
  // Where on the screen the target is held, from the bottom left.
  engine::Vec2 position{0.3f, 0.5f};
  bool shouldZoomBySpeed = true;
  float zoomMin = -32;
  float zoomMax = -55;
  float zoominSpeed = 3.5f;
  float zoomOutSpeed = 4.5f;
  float speedCheckRate = 1;
  // The view is widened beyond this where a fast car or a narrow screen would show less than `lookAhead` seconds of
  // track at top speed.
  float fieldOfView = 40;
  float lookAhead = 1.5f;

  bool frozen = false;
  float lastspeed = 0;
  float SpeedCheckTick = 0;
  // Without nitro.
  float topSpeed = 0;
  // What the camera's last place was worked out from, and that place: from the same it would only move by rounding.
  std::optional<std::array<float, 5>> placedFrom;
  engine::Vec2 placedAt;
};
