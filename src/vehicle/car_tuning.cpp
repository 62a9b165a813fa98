/*
 * Loads a car's tuning from its design data and turns upgrade levels into garage bars. Of finds
 * the design by index; Describe names the keys that may appear in it, and Read fills each range
 * from a pair. For a bar, a quantity is first worked out on the car's own range and then placed on
 * an overall range common to all cars, which makes their bars comparable.
 */
#include "vehicle/car_tuning.h"

#include "engine/content/design.h"
#include "engine/content/schema.h"

namespace {

// The values that empty and fill a garage bar.
constexpr CarTuning::Range kOverallEngine{810, 2200};
constexpr CarTuning::Range kOverallPullPower{315, 1400};
constexpr CarTuning::Range kOverallSpeed{23.4f, 48};
constexpr CarTuning::Range kOverallTurbo{0, 1200};
// This range runs downwards, as does the one for lift, because less fills the bar: 385 gives 0 and
// 150 gives 1.
constexpr CarTuning::Range kOverallAngular{385, 150};
constexpr CarTuning::Range kOverallAirControl{180, 1200};
constexpr CarTuning::Range kOverallBalance{0, 400};
constexpr CarTuning::Range kOverallLift{1100, 0};
constexpr CarTuning::Range kOverallFriction{0.27f, 1.5f};

float Rate(CarTuning::Range own, int level, CarTuning::Range overall) {
  // An engine range of 1000 to 2000 at level 10 gives 1500, and (1500 - 810) / (2200 - 810) is
  // about 0.5.
  return engine::InverseLerp(overall.min, overall.max, own.At(level));
}

}  // namespace

void Read(const engine::Node& node, CarTuning::Range& range, engine::ReadContext) {
  // The pair is not sorted, since a falling range such as 10 to 5 is valid.
  std::tie(range.min, range.max) = node.As<std::pair<float, float>>();
}

void CarTuning::Describe(engine::Schema<CarTuning>& schema) {
  schema.Optional("engine", &CarTuning::engine)
      .Optional("pullPower", &CarTuning::pullPower)
      .Optional("speed", &CarTuning::speed)
      .Optional("suspension", &CarTuning::suspension)
      .Optional("damping", &CarTuning::damping)
      .Optional("friction", &CarTuning::friction)
      .Optional("brake", &CarTuning::brake)
      .Optional("angularSpeed", &CarTuning::angularSpeed)
      .Optional("airControl", &CarTuning::airControl)
      .Optional("balance", &CarTuning::balance)
      .Optional("liftPower", &CarTuning::liftPower)
      .Optional("downForce", &CarTuning::downForce)
      .Optional("turboPullPower", &CarTuning::turboPullPower)
      .Optional("fuelUsage", &CarTuning::fuelUsage);
}

CarTuning CarTuning::Of(int car) {
  for (const auto& [file, design] : engine::Design::Get("cars").Entries()) {
    // The index inside the design decides, not the file's name; if two designs share an index, the
    // first one found wins.
    if (design["index"].As<int>() == car) return design["tuning"].As<CarTuning>();
  }
  throw engine::Error("there is no car {}", car);
}

float CarTuning::GetPowerRating(int engineLevel, int turboLevel) const {
  // The engine level moves three of the four equal shares, the turbo level only the last.
  return (Rate(engine, engineLevel, kOverallEngine) + Rate(pullPower, engineLevel, kOverallPullPower) +
          Rate(speed, engineLevel, kOverallSpeed) + Rate(turboPullPower, turboLevel, kOverallTurbo)) /
         4;
}

float CarTuning::GetControlRating(int controlLevel) const {
  return (Rate(angularSpeed, controlLevel, kOverallAngular) + Rate(airControl, controlLevel, kOverallAirControl) +
          Rate(balance, controlLevel, kOverallBalance) + Rate(liftPower, controlLevel, kOverallLift)) /
         4;
}

float CarTuning::GetGripRating(int suspensionLevel) const { return Rate(friction, suspensionLevel, kOverallFriction); }
