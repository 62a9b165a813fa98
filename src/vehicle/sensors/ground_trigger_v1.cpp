/*
 * Turns the two wheel sensors' contacts into timers, one flight time and one surface for the car.
 * After the start delay each frame updates both wheels first, since Flying() is judged from their
 * flags. A finished flight stays in hangTime through the landing frame, where the reward is
 * decided, and moves to lastHangTime on the next.
 */
#include "vehicle/sensors/ground_trigger_v1.h"

#include "engine/content/schema.h"
#include "race/game_manager.h"
#include "shell/game_controller.h"

using namespace engine;

namespace {

constexpr float kOffTimeAtStart = 2.5f;
constexpr float kIgnoreFlyTime = 0.4f;
constexpr float kMinShowEffectTime = 1;
constexpr float kMinShowSpecialEffectTime = 2;

}  // namespace

ENGINE_COMPONENT(ground_trigger_v1);

void ground_trigger_v1::OnCreate() {
  Instance = this;
  for (const Ref<GroundCheck>& sensor : Owner().Parent()->GetAllInTree<GroundCheck>(Include::Inactive)) {
    if (sensor->Owner().Name() == "Drive_Wheel") back.sensor = sensor;
    if (sensor->Owner().Name() == "Wheel_1") front.sensor = sensor;
  }
}

Routine ground_trigger_v1::WaitOffTime() {
  co_await Seconds(kOffTimeAtStart);
  offTimePassed = true;
}

void ground_trigger_v1::Wheel::Update() {
  flying = !sensor->IsColliding();
  if (flying) {
    flyTime += Time::Delta();
    // A hop of 0.3 s keeps the ground time; past 0.4 s in the air it is 0 again.
    if (flyTime > kIgnoreFlyTime) groundTime = 0;
  } else {
    groundTime += Time::Delta();
    flyTime = 0;
  }
}

void ground_trigger_v1::OnFrame() {
  // Comes before the wheels' update, so Flying() still gives the last frame's answer and the
  // landing frame keeps hangTime.
  if (!Flying() && hangTime > 0) lastHangTime = std::exchange(hangTime, 0);
  if (!offTimePassed || !IsSetUp()) return;

  back.Update();
  front.Update();
  if (Flying()) {
    surface = SurfaceType::None;
    hangTime += Time::Delta();
    return;
  }
  const bool onSwing = back.sensor->Surface() == SurfaceType::Swing || front.sensor->Surface() == SurfaceType::Swing;
  surface = onSwing ? SurfaceType::Swing : SurfaceType::Ground;
  if (GameManager::RaceStarted() && !GameManager::RaceEnded()) RewardLanding();
}

void ground_trigger_v1::RewardLanding() const {
  const auto app = game_controller::Instance;
  if (!app || app->is_wing_work_level_2()) return;
  if (hangTime > kMinShowSpecialEffectTime) {
    app->effect_wing_work(true);
  } else if (hangTime > kMinShowEffectTime && !app->is_wing_work_level_1()) {
    app->effect_wing_work(false);
  }
}
