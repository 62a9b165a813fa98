#include "track/tutorial_level_controller.h"

#include "engine/content/schema.h"
#include "engine/scene/scenes.h"
#include "race/game_manager.h"
#include "track/car_contact.h"
#include "vehicle/sensors/ground_trigger_v1.h"

using namespace engine;

namespace {

// Degrees a second.
constexpr float kGentleSpin = 5;
// Metres that the car goes before the gas hint has done its work.
constexpr float kMovedOff = 2;

bool IsPaused() { return Time::Scale() == 0; }

}  // namespace

ENGINE_COMPONENT(TutorialLevelController);

void TutorialLevelController::Describe(Schema<TutorialLevelController>& schema) {
  schema.Field("rotateIndicator", &TutorialLevelController::rotateIndicator)
      .Optional("gasHint", &TutorialLevelController::gasHint);
}

bool TutorialLevelController::PlayerIsAligned() {
  return std::abs(DeltaAngle(0, CarController::Instance->Owner().Rotation())) < maxPlayerRotation;
}

void TutorialLevelController::OnFrame() {
  GuideToGas();
  const Ref<ground_trigger_v1> sensor = ground_trigger_v1::Instance;
  if (IsPaused() || !sensor) return;
  if (GameManager::RaceEnded()) {
    StopLesson();
  } else if (sensor->HangTime() > minTutorialHangTime && !lesson && !isInExclusionArea) {
    lesson = StartRoutine(HangLesson());
  }
  rotateIndicator->SetPosition(sensor->Owner().Position());
}

// A new player who has not found the pedals yet would otherwise stand at the start until the tank runs dry.
void TutorialLevelController::GuideToGas() {
  const Ref<CarController> car = CarController::Instance;
  if (!gasHint || !gasHint->IsActive() || !car) return;
  const Vec2 at = car->Owner().Position();
  if (!startX) startX = at.x;
  if (at.x - *startX > kMovedOff || GameManager::RaceEnded()) return gasHint->SetActive(false);
  gasHint->SetPosition(at);
}

void TutorialLevelController::OnTriggerEnter(Collider& other) {
  if (CarOf(other)) isInExclusionArea = true;
}

// A retry needs the mode that it was started in.
void TutorialLevelController::OnDestroy() {
  if (Time::Scale() > 0) Time::SetScale(1);
  if (!Scenes::IsReloading()) GameManager::ChangeRaceMode({}, {}, GameModeOverlay::Career);
}

// Resuming from the pause screen sets the time scale to 1, so every frame of the lesson sets it anew.
Routine TutorialLevelController::HangLesson() {
  const std::function<void(float)> holdSlowMotion = [](float) { Time::SetScale(slowedTimeScale); };
  rotateIndicator->SetActive(true);
  co_await OverRealTime(0.2f, holdSlowMotion);
  while (!PlayerIsAligned()) co_await OverRealTime(Time::RealDelta(), holdSlowMotion);
  rotateIndicator->SetActive(false);

  const Ref<RigidBody> body = CarController::Instance->Body();
  const float spin = body->AngularVelocity();
  const float gentle = Sign(spin) * kGentleSpin;
  const std::function<void(float)> steady = [&](float progress) {
    Time::SetScale(slowedTimeScale);
    body->SetAngularVelocity(Lerp(spin, gentle, progress));
  };
  const std::function<void(float)> speedUp = [&](float progress) {
    Time::SetScale(Lerp(slowedTimeScale, 1, progress));
    body->SetAngularVelocity(gentle);
  };
  co_await OverRealTime(0.15f, steady);
  co_await OverRealTime(1, speedUp);
  Time::SetScale(1);
  co_await Seconds(1);
}

// On real time, which stands still here while the race is paused.
Routine TutorialLevelController::OverRealTime(float seconds, std::function<void(float progress)> apply) {
  for (float elapsed = 0; elapsed < seconds; elapsed += Time::RealDelta()) {
    apply(elapsed / seconds);
    do co_await NextFrame();
    while (IsPaused());
  }
}

void TutorialLevelController::StopLesson() {
  if (!lesson) return;
  lesson.Stop();
  rotateIndicator->SetActive(false);
  Time::SetScale(1);
}
