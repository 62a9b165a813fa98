/*
 * Each call reuses the object's one Tween component, blends from the value held at the call to the
 * target, and keeps the routine's handle so that the next call of its kind can stop it.
 */
#include "engine/scene/tween.h"

namespace engine {

RoutineHandle Tween::Move(Object& object, Vec2 target, float seconds, Ease ease, Done done) {
  Tween& tween = *object.GetOrAdd<Tween>();
  const auto apply = [&object, from = object.AnchoredPosition(), target](float t) {
    object.SetAnchoredPosition(LerpUnclamped(from, target, t));
  };
  tween.moving.Stop();
  return tween.moving = tween.StartRoutine(Run(seconds, ease, apply, std::move(done)));
}

RoutineHandle Tween::Scale(Object& object, Vec2 target, float seconds, Ease ease, Done done) {
  Tween& tween = *object.GetOrAdd<Tween>();
  const auto apply = [&object, from = object.Scale(), target](float t) {
    object.SetScale(LerpUnclamped(from, target, t));
  };
  tween.scaling.Stop();
  return tween.scaling = tween.StartRoutine(Run(seconds, ease, apply, std::move(done)));
}

Routine Tween::Run(float seconds, Ease ease, std::function<void(float)> apply, Done done) {
  // With zero or negative `seconds` the loop is skipped, so nothing is divided by zero.
  for (float elapsed = 0; elapsed < seconds; elapsed += Time::RealDelta()) {
    apply(Eased(ease, elapsed / seconds));
    co_await NextFrame();
  }
  // The loop ends before progress reaches 1, so this step lands exactly on the target before
  // `done` runs.
  apply(1);
  if (done) done();
}

}  // namespace engine
