#pragma once

#include <optional>

#include "engine/scene/component.h"

// Teaches the first drive: a hint over the car points to the gas until the car moves off, and a long jump runs in slow
// motion until the car is level. The air lessons end for good once the car has entered this object's trigger.
class TutorialLevelController : public engine::Component {
 public:
  static constexpr float minTutorialHangTime = 0.9f;
  static constexpr float slowedTimeScale = 0.05f;
  static constexpr float maxPlayerRotation = 10;

  static void Describe(engine::Schema<TutorialLevelController>& schema);

  static bool PlayerIsAligned();

 private:
  void OnFrame() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnDestroy() override;

  engine::Routine HangLesson();
  static engine::Routine OverRealTime(float seconds, std::function<void(float progress)> apply);
  void StopLesson();
  void GuideToGas();

  engine::Ref<engine::Object> rotateIndicator;
  engine::Ref<engine::Object> gasHint;
  std::optional<float> startX;
  engine::RoutineHandle lesson;
  bool isInExclusionArea = false;
};
