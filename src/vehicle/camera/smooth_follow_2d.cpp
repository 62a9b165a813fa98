/*
 * Moves the camera after each frame so that the target stays at a fixed point of the screen. Zoom
 * sets the distance, FitFieldOfView the angle, and only then is the camera shifted, because the
 * shift is measured through both. While nothing it depends on has changed, the camera is left
 * where it is.
 */
#include "vehicle/camera/smooth_follow_2d.h"

#include "engine/content/schema.h"
#include "engine/render/camera.h"
#include "vehicle/car_controller.h"

using namespace engine;

namespace {

constexpr float kWalkingPace = 5;
constexpr float kNearTopSpeed = 2;

}  // namespace

ENGINE_COMPONENT(SmoothFollow2D);

void SmoothFollow2D::Describe(Schema<SmoothFollow2D>& schema) {
  using Self = SmoothFollow2D;
  schema.Optional("target", &Self::target)
      .Optional("targetTag", &Self::targetTag)
      .Optional("position", &Self::position)
      .Optional("shouldZoomBySpeed", &Self::shouldZoomBySpeed)
      .Optional("zoomMin", &Self::zoomMin)
      .Optional("zoomMax", &Self::zoomMax)
      .Optional("zoominSpeed", &Self::zoominSpeed)
      .Optional("zoomOutSpeed", &Self::zoomOutSpeed)
      .Optional("speedCheckRate", &Self::speedCheckRate)
      .Optional("fieldOfView", &Self::fieldOfView)
      .Optional("lookAhead", &Self::lookAhead);
}

// The zoom comes first, so that the car is in its place in every frame that is drawn.
void SmoothFollow2D::OnAfterFrame() {
  if (frozen) return;
  if (!target) target = Object::FindWithTag(targetTag);
  if (!target) return;

  if (const Ref<CarController> car = target->Get<CarController>()) {
    // Kept from the first reading that is not zero, so a later change of the car's top speed does
    // not alter the field of view.
    if (topSpeed == 0) topSpeed = car->MaxSpeed();
    if (shouldZoomBySpeed) Zoom(*car);
  }
  Camera& camera = *Get<Camera>();
  FitFieldOfView(camera);
  // A still car, as in a pause, leaves the camera still, and so the frame the same as the last.
  const std::array<float, 5> from{target->Position().x, target->Position().y, target->Z(), Owner().Z(),
                                  camera.FieldOfView()};
  // The new values are stored even when the camera then stays put. The second test puts it back in
  // place if something else has moved it.
  if (std::exchange(placedFrom, from) == from && Owner().Position() == placedAt) return;
  // Moving the camera moves all it sees by the same amount. If the holding point now shows (8, 2)
  // and the target is at (10, 3), the camera moves by (2, 1).
  Owner().SetPosition(Owner().Position() + target->Position() - camera.ViewportToWorld(position, target->Z()));
  placedAt = Owner().Position();
}

void SmoothFollow2D::Zoom(const CarController& car) {
  const float speed = car.Speed();
  // Z is negative, so backing away means subtracting, down to zoomMax. Near top speed the car may
  // have stopped gaining, so that case needs no rise in speed. At a steady speed in between,
  // neither branch runs and the distance holds. Braking makes the speed negative and so brings the
  // camera closer.
  if ((speed > kWalkingPace && speed > lastspeed) || speed >= car.MaxSpeed() - kNearTopSpeed) {
    Owner().SetZ(std::max(Owner().Z() - zoomOutSpeed * Time::Delta(), zoomMax));
  } else if (speed < kWalkingPace || speed < lastspeed) {
    Owner().SetZ(std::min(Owner().Z() + zoominSpeed * Time::Delta(), zoomMin));
  }

  // The speed is compared with a sample up to speedCheckRate seconds old, not with the last frame,
  // so small jitters count for less.
  if (SpeedCheckTick > 0) {
    SpeedCheckTick -= Time::Delta();
  } else {
    lastspeed = speed;
    SpeedCheckTick = speedCheckRate;
  }
}

void SmoothFollow2D::FitFieldOfView(Camera& camera) const {
  const Vec2 screen = camera.TargetSize();
  // The car has only the part of the screen to its right for the track ahead. At a top speed of 40
  // with 1.5 seconds and x at 0.3, that is 60 / 0.7, about 86 units across.
  const float width = topSpeed * lookAhead / (1 - position.x);
  // Worked out for the farthest zoom, so the angle does not change as the camera moves. On a 16:9
  // screen 86 units across are about 48 high, which from 55 away takes about 47 degrees, more than
  // the default 40.
  const float needed = 2 * Degrees(std::atan2(width * screen.y / screen.x / 2, -zoomMax));
  camera.SetFieldOfView(std::max(fieldOfView, needed));
}
