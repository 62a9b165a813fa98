#pragma once

#include "vehicle/sensors/ground_check.h"

// On the chassis: turns the two wheels' contacts into flags and timers, and pays for long flights on landing.
// For its first 2.5 s the car counts as on the ground.
class ground_trigger_v1 : public engine::Component {
 public:
  static inline engine::Ref<ground_trigger_v1> Instance;

  // Both wheels were found.
  bool IsSetUp() const { return back.sensor && front.sensor; }
  bool Flying() const { return back.flying && front.flying; }
  bool BackWheelFlying() const { return back.flying; }
  bool FrontWheelFlying() const { return front.flying; }
  // Still the whole flight in the frame of the landing, and 0 from the next one on.
  float HangTime() const { return hangTime; }
  float LastHangTime() const { return lastHangTime; }
  // A short hop does not start a ground time again.
  float BackWheelGroundTime() const { return back.groundTime; }
  float FrontWheelGroundTime() const { return front.groundTime; }
  float BackWheelFlyTime() const { return back.flyTime; }
  float FrontWheelFlyTime() const { return front.flyTime; }
  SurfaceType Surface() const { return surface; }

 private:
  struct Wheel {
    void Update();

    engine::Ref<GroundCheck> sensor;
    bool flying = false;
    float groundTime = 3;
    float flyTime = 0;
  };

  void OnCreate() override;
  void OnFirstFrame() override { StartRoutine(WaitOffTime()); }
  void OnFrame() override;

  engine::Routine WaitOffTime();
  void RewardLanding() const;

  Wheel back;
  Wheel front;
  bool offTimePassed = false;
  float hangTime = 0;
  float lastHangTime = 0;
  SurfaceType surface = SurfaceType::Ground;
};
