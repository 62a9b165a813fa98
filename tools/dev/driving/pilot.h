#pragma once

#include <deque>
#include <functional>

#include "engine/core/maths.h"

namespace dev {

enum class Pedal { None, Gas, Brake };

// What a driver sees of the car at one moment. Angles are degrees.
struct Glance {
  engine::Vec2 position;
  engine::Vec2 velocity;
  float rotation = 0;
  float spin = 0;
  bool flying = false;
  float hangTime = 0;
};

// What a driver knows of the car from practice. Forces are given as the accelerations that they cause.
struct Feel {
  float topSpeed = 0;
  float gravity = 0;
  float airDrag = 0;
  float airTurn = 0;
  float spinDrag = 0;
  float rideHeight = 0;
  float wheelbase = 0;
};

// Chooses pedals as a practised player would. A choice reaches the pedals only after a reaction time, so the pilot
// looks ahead: it lifts off before a wheelie gets out of hand and turns the car to meet the slope it will land on.
class Pilot {
 public:
  using GroundHeight = std::function<float(float x)>;

  static constexpr float kReactionTime = 0.2f;

  // `caution` runs from 0, flat out, to 1, a Sunday driver.
  Pilot(Feel feel, GroundHeight ground, float caution);

  // Call once per physics step; gives the pedal to hold during that step.
  Pedal Step(const Glance& car);

 private:
  struct Landing {
    float time;
    float slope;
  };

  Pedal Choose(const Glance& car);
  Pedal Fly(const Glance& car, Landing landing) const;
  Pedal Drive(const Glance& car) const;
  bool NeedsRunUp(const Glance& car);

  Landing PredictLanding(const Glance& car) const;
  Glance AfterReaction(Glance car) const;
  float SpinChange(Pedal pedal) const;
  float SlopeAt(float x) const;

  Feel feel;
  GroundHeight ground;
  float caution;

  std::deque<Pedal> onTheirWay;
  int steps = 0;
  float farthest = -std::numeric_limits<float>::infinity();
  float stalledFor = 0;
  float reverseFor = 0;
  int runUps = 0;
};

}  // namespace dev
