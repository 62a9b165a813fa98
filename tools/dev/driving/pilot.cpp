#include "dev/driving/pilot.h"

#include "engine/core/time.h"

namespace dev {

using namespace engine;

namespace {

// Nobody changes pedals more than about twelve times a second.
constexpr int kStepsPerChoice = 4;
constexpr float kChoiceTime = kStepsPerChoice * Time::kStep;
// The pedals turn the car only once it has hung this long.
constexpr float kAirControlDelay = 0.2f;
constexpr float kLongestFlight = 6;
constexpr float kStallTime = 4;

}  // namespace

Pilot::Pilot(Feel feel, GroundHeight ground, float caution)
    : feel(feel), ground(std::move(ground)), caution(caution), onTheirWay(RoundToInt(kReactionTime / Time::kStep)) {}

Pedal Pilot::Step(const Glance& car) {
  onTheirWay.push_back(steps++ % kStepsPerChoice == 0 ? Choose(car) : onTheirWay.back());
  const Pedal pedal = onTheirWay.front();
  onTheirWay.pop_front();
  return pedal;
}

Pedal Pilot::Choose(const Glance& car) {
  if (NeedsRunUp(car)) return Pedal::Brake;
  const Landing landing = PredictLanding(car);
  return landing.time > kReactionTime + 2 * kChoiceTime ? Fly(car, landing) : Drive(car);
}

// Aims for the spin that brings the wheels down together, and takes the pedal that gets nearest to it.
Pedal Pilot::Fly(const Glance& car, Landing landing) const {
  const Glance then = AfterReaction(car);
  const float timeLeft = Clamp(landing.time - kReactionTime, 0.3f, 1.2f);
  const float turn = DeltaAngle(then.rotation, landing.slope);
  const float wanted = turn / timeLeft * (1 + feel.spinDrag * timeLeft / 2);
  const float missing = wanted - then.spin;
  if (missing > SpinChange(Pedal::Gas) * kChoiceTime / 2) return Pedal::Gas;
  if (missing < SpinChange(Pedal::Brake) * kChoiceTime) return Pedal::Brake;
  return Pedal::None;
}

Pedal Pilot::Drive(const Glance& car) const {
  constexpr float kLookAhead = 0.35f;
  const float slope = SlopeAt(car.position.x + car.velocity.x * kLookAhead);
  const float wheelie = std::min(DeltaAngle(slope, car.rotation + car.spin * kLookAhead),
                                 DeltaAngle(SlopeAt(car.position.x), car.rotation) + 20);
  if (wheelie > 45) return Pedal::Brake;
  if (wheelie > Lerp(26, 18, caution)) return Pedal::None;
  // Even a timid driver keeps the foot down on a climb.
  const float comfortable = feel.topSpeed * Lerp(1.1f, 0.55f, caution);
  return car.velocity.Length() > comfortable && slope < 15 && wheelie > -20 ? Pedal::None : Pedal::Gas;
}

// Stuck at a climb or an obstacle, it backs off, a little farther each time.
bool Pilot::NeedsRunUp(const Glance& car) {
  if (reverseFor > 0) {
    reverseFor -= kChoiceTime;
    const float pitch = DeltaAngle(SlopeAt(car.position.x), car.rotation + car.spin * kReactionTime);
    return !car.flying && pitch > -15 && car.velocity.x > -feel.topSpeed / 2;
  }
  if (car.position.x > farthest + 1) {
    if (car.velocity.x > feel.topSpeed / 2) runUps = 0;
    farthest = car.position.x;
    stalledFor = 0;
  } else if (car.velocity.x < 3 && (stalledFor += kChoiceTime) > kStallTime / 2) {
    stalledFor = -kStallTime / 2;
    reverseFor = 1.5f + 0.5f * std::min(runUps++, 4);
  }
  return false;
}

Pilot::Landing Pilot::PredictLanding(const Glance& car) const {
  constexpr float kStride = 0.06f;
  Vec2 position = car.position;
  Vec2 velocity = car.velocity;
  float time = 0;
  while (time < kLongestFlight) {
    velocity += (Vec2{0, -feel.gravity} - velocity.Normalized() * feel.airDrag) * kStride;
    position += velocity * kStride;
    time += kStride;
    const float clearance = (position.y - ground(position.x)) * std::cos(Radians(SlopeAt(position.x)));
    // At first the springs may still be compressed, and the car leaves the ground all the same.
    if (clearance < (time < kReactionTime ? feel.rideHeight * 0.7f : feel.rideHeight)) break;
  }
  return {time, SlopeAt(position.x + feel.wheelbase / 4)};
}

// The car's attitude once the pedals already chosen have done their work.
Glance Pilot::AfterReaction(Glance car) const {
  for (const Pedal pedal : onTheirWay) {
    if (car.hangTime >= kAirControlDelay) car.spin += SpinChange(pedal) * Time::kStep;
    car.spin -= car.spin * feel.spinDrag * Time::kStep;
    car.rotation += car.spin * Time::kStep;
    car.hangTime += Time::kStep;
  }
  return car;
}

float Pilot::SpinChange(Pedal pedal) const {
  return pedal == Pedal::Gas ? 2 * feel.airTurn : pedal == Pedal::Brake ? -feel.airTurn : 0;
}

float Pilot::SlopeAt(float x) const {
  return Vec2{feel.wheelbase, ground(x + feel.wheelbase / 2) - ground(x - feel.wheelbase / 2)}.Angle();
}

}  // namespace dev
