/*
 * Feeds a Pilot from the physics of the car and turns its answer into pedal calls, once per
 * physics step. The pilot gets fixed figures about the car when it is made, a fresh Glance at each
 * step, and a callback that it can ask for the ground height at any x.
 */
#include "dev/driving/autopilot.h"

#include "engine/physics/physics.h"
#include "vehicle/car_controller.h"
#include "vehicle/sensors/ground_trigger_v1.h"

namespace dev {

using namespace engine;

void Autopilot::OnPhysicsStep() {
  // Made at the first step, not in the constructor, because LearnCar reads the car's other
  // components.
  if (!pilot) {
    const auto ground = [this](float x) { return GroundHeight(x); };
    pilot.emplace(LearnCar(), ground, caution);
  }
  const RigidBody& body = *Get<RigidBody>();
  const ground_trigger_v1& sensor = *Get<ground_trigger_v1>();
  Press(pilot->Step({.position = body.WorldCenterOfMass(),
                     .velocity = body.Velocity(),
                     .rotation = body.Rotation(),
                     .spin = body.AngularVelocity(),
                     .flying = sensor.Flying(),
                     .hangTime = sensor.HangTime()}));
}

Feel Autopilot::LearnCar() const {
  const CarController& car = *Get<CarController>();
  const RigidBody& body = *car.Body();
  const std::vector<Ref<WheelJoint>> joints = Owner().GetAll<WheelJoint>();
  float mass = body.Mass();
  float inertia = body.Inertia();
  // Adds the wheels as point masses around the chassis's centre of mass: a wheel of mass 2 at
  // (1.5, -0.5) from it adds 2 * 2.5 = 5 to the inertia.
  for (const Ref<WheelJoint>& joint : joints) {
    const Vec2 arm = joint->Wheel()->Position() - body.WorldCenterOfMass();
    mass += joint->Wheel()->Mass();
    inertia += joint->Wheel()->Mass() * Dot(arm, arm);
  }
  // The first joint counts as the back wheel and the last as the other end of the wheelbase, so
  // their order matters.
  const RigidBody& back = *joints.front()->Wheel();
  return {.topSpeed = car.MaxSpeed(),
          .gravity = -Physics::Gravity().y,
          .airDrag = car.BrakeForce() / mass,
          .airTurn = Degrees(car.AirRotateForce() / inertia),
          .spinDrag = body.AngularDrag() * body.Inertia() / inertia,
          .rideHeight = Dot(body.WorldCenterOfMass() - back.Position(), Owner().Up()) + back.Owner().WorldScale().y,
          .wheelbase = Distance(back.Position(), joints.back()->Wheel()->Position())};
}

// Looks down from just above the car, to see under whatever hangs over the track, and from the sky where a hill is
// higher than that.
float Autopilot::GroundHeight(float x) const {
  // For a car at height 10, the first ray runs from 14 down to -986 and the second from 1014 down
  // to 14. If both miss, the answer is -986, so a gap looks like a very deep pit.
  constexpr float kDepth = 1000;
  const float eye = Owner().Position().y + 4;
  std::optional<RayHit> hit = Physics::CastRay({x, eye}, Physics::kDown, kDepth);
  if (!hit) hit = Physics::CastRay({x, eye + kDepth}, Physics::kDown, kDepth);
  return hit ? hit->point.y : eye - kDepth;
}

void Autopilot::Press(Pedal pedal) const {
  CarController& car = *Get<CarController>();
  // Each call settles both pedals, so the one that was not chosen is let go and a former choice
  // can't linger.
  pedal == Pedal::Gas ? car.Acceleration() : car.ReleaseGas();
  pedal == Pedal::Brake ? car.Brake() : car.ReleaseBrake();
}

}  // namespace dev
