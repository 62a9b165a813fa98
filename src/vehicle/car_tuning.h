#pragma once

namespace engine {
template <class>
class Schema;
class Node;
struct ReadContext;
}  // namespace engine

// What a car's upgrades make of it: each quantity at level 0 and at level 20.
struct CarTuning {
  struct Range {
    float At(int level) const { return GetValue(min, max, level); }

    float min = 0;
    float max = 0;
  };

  static constexpr int kTopLevel = 20;

  static void Describe(engine::Schema<CarTuning>& schema);
  // From the car's file, by in-game index.
  static CarTuning Of(int car);
  // The level is not clamped.
  static float GetValue(float min, float max, int upgrade) {
    return min + (max - min) / kTopLevel * static_cast<float>(upgrade);
  }

  // The garage's bars, from 0 to 1.
  float GetPowerRating(int engineLevel, int turboLevel) const;
  float GetControlRating(int controlLevel) const;
  float GetGripRating(int suspensionLevel) const;

  // The engine line. `engine` is the wheels' top speed in degrees per second.
  Range engine{1000, 2000};
  Range pullPower;
  Range speed{17, 25};
  // The suspension line.
  Range suspension{10, 5};
  Range damping{0.5f, 0.9f};
  Range friction{0.75f, 2.5f};
  Range brake{180, 220};
  // The control line.
  Range angularSpeed{500, 200};
  Range airControl{500, 800};
  Range balance{-300, 400};
  Range liftPower;
  Range downForce;
  // The turbo and fuel lines.
  Range turboPullPower;
  Range fuelUsage{0.6f, 0.35f};
};

// [at level 0, at level 20]
void Read(const engine::Node& node, CarTuning::Range& range, engine::ReadContext context);
