/*
 * Keeps the frame's game and real time, the physics step count and the wall clock. BeginFrame adds
 * the elapsed time, then TakeStep is called until it returns false; during that loop Game and
 * Delta answer with step time, so leaving it early would keep them there. The frame clock is plain
 * data for the frame loop's thread, while the wall clock and zone are atomics that other threads
 * may read.
 */
#include "engine/core/time.h"

#include <atomic>
#include <chrono>
#include <ctime>

namespace engine {
namespace {

constexpr double kExactStep = 0.02;
constexpr float kSmoothing = 0.2f;
// Marks that no fixed offset is set, since 0 is a real offset, UTC.
constexpr int64_t kSystemZone = std::numeric_limits<int64_t>::min();

struct FrameClock {
  double game = 0;
  double real = 0;
  float delta = 0;
  float realDelta = 0;
  float smoothDelta = 1.0f / Time::kFramesPerSecond;
  float scale = 1;
  int holds = 0;
  int64_t frame = 0;
  int64_t steps = 0;
  bool inStep = false;

  // Multiplying the count avoids the rounding error that repeated addition would gather.
  double Stepped() const { return static_cast<double>(steps) * kExactStep; }
};

FrameClock frameClock;
std::atomic<bool> simulated = false;
// The simulated wall clock, or what is added to the system's.
std::atomic<int64_t> wallTicks = 0;
std::atomic<int64_t> zoneTicks = kSystemZone;

}  // namespace

double Time::Game() { return frameClock.inStep ? frameClock.Stepped() : frameClock.game; }
float Time::Delta() { return frameClock.inStep ? kStep : frameClock.delta; }
float Time::SmoothDelta() { return frameClock.smoothDelta; }
double Time::Real() { return frameClock.real; }
float Time::RealDelta() { return frameClock.realDelta; }
int64_t Time::Frame() { return frameClock.frame; }

float Time::StepFraction() {
  return std::clamp(static_cast<float>((frameClock.game - frameClock.Stepped()) / kExactStep), 0.0f, 1.0f);
}

float Time::Scale() { return frameClock.holds > 0 ? 0 : frameClock.scale; }
// Negative and NaN scales both fail the comparison and become 0.
void Time::SetScale(float scale) { frameClock.scale = scale > 0 ? scale : 0; }
void Time::Hold() { ++frameClock.holds; }
void Time::Release() { --frameClock.holds; }

Date Time::WallClock() {
  if (simulated) return Date(wallTicks, Date::Kind::Utc);
  using Ticks = std::chrono::duration<int64_t, std::ratio<1, Duration::kTicksPerSecond>>;
  const auto sinceEpoch = std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch());
  return Date(Date::kUnixEpochTicks + sinceEpoch.count() + wallTicks, Date::Kind::Utc);
}

Duration Time::ZoneOffset(Date utc) {
  if (const int64_t fixed = zoneTicks; fixed != kSystemZone) return Duration(fixed);
  const std::time_t seconds = (utc.Ticks() - Date::kUnixEpochTicks) / Duration::kTicksPerSecond;
  std::tm local{};
  localtime_r(&seconds, &local);
  return Duration(local.tm_gmtoff * Duration::kTicksPerSecond);
}

void Time::Start(std::optional<Date> simulatedStart) {
  frameClock = {};
  simulated = simulatedStart.has_value();
  wallTicks = simulatedStart.value_or(Date()).Ticks();
  zoneTicks = simulatedStart ? 0 : kSystemZone;
}

bool Time::IsSimulated() { return simulated; }
void Time::ShiftWallClock(Duration shift) { wallTicks += shift.Ticks(); }
void Time::SetZone(Duration offset) { zoneTicks = offset.Ticks(); }

void Time::BeginFrame(double realSeconds) {
  // A frame of 0.25 s at scale 1 adds 0.1 s of game time but 0.25 s of real time.
  const double gameSeconds = std::min<double>(realSeconds, kLongestFrame) * Scale();
  frameClock.real += realSeconds;
  frameClock.game += gameSeconds;
  frameClock.realDelta = static_cast<float>(realSeconds);
  frameClock.delta = static_cast<float>(gameSeconds);
  frameClock.smoothDelta += (frameClock.delta - frameClock.smoothDelta) * kSmoothing;
  ++frameClock.frame;
  if (simulated) ShiftWallClock(Duration::FromSeconds(realSeconds));
}

bool Time::TakeStep() {
  // The tolerance keeps rounding from delaying a due step. With game time at 0.05, the steps end
  // at 0.02 and 0.04, the third call returns false, and StepFraction is 0.5.
  frameClock.inStep = frameClock.Stepped() + kExactStep <= frameClock.game + 1e-9;
  frameClock.steps += frameClock.inStep;
  return frameClock.inStep;
}

}  // namespace engine
