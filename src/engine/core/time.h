#pragma once

#include <optional>

#include "engine/core/date.h"

namespace engine {

// Every clock of the game. Times are seconds since app start, fixed for the length of a frame.
class Time {
 public:
  static constexpr float kStep = 0.02f;
  static constexpr int kFramesPerSecond = 60;
  // A longer frame counts as this long in game time.
  static constexpr float kLongestFrame = 0.1f;

  // Game time follows the time scale. Inside a physics step these give the step's time and length.
  static double Game();
  static float Delta();
  static float SmoothDelta();
  static double Real();
  static float RealDelta();
  static int64_t Frame();
  // How far game time is past the last physics step, from 0 to 1.
  static float StepFraction();

  static float Scale();
  static void SetScale(float scale);
  // Until each Hold has had its Release, the scale counts as 0 whatever it is set to.
  static void Hold();
  static void Release();

  // In UTC. Any thread may ask; the game asks through Date::Now and Date::UtcNow.
  static Date WallClock();
  static Duration ZoneOffset(Date utc);

  // With a simulated start the wall clock runs from there on frame time, in UTC unless a zone is set.
  static void Start(std::optional<Date> simulatedStart);
  static bool IsSimulated();
  static void ShiftWallClock(Duration shift);
  static void SetZone(Duration offset);

  // For the frame loop: begin a frame, then take physics steps until none is due.
  static void BeginFrame(double realSeconds);
  static bool TakeStep();
};

}  // namespace engine
