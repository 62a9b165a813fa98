/*
 * Each public call wraps its action in a routine and starts it on a component, whose object bounds
 * the routine's life. The overloads without a caller use one shared Timer object, which
 * ValidateInstance makes on demand. An action that touches a scene's objects should be given a
 * caller, or it may run after they are gone.
 */
#include "shell/foundation/timer.h"

using engine::Routine;

namespace {

// The routines take their arguments by value, because they run on after the function that started
// them has returned.
Routine InvokeRoutine(Timer::Action action, float time, bool realTime) {
  const engine::Pause wait = realTime ? engine::RealSeconds(time) : engine::Seconds(time);
  co_await wait;
  // Calling an empty std::function would throw.
  if (action) action();
}

Routine InvokeNextFrameRoutine(Timer::Action action) {
  co_await engine::NextFrame();
  if (action) action();
}

Routine InvokeWhenRoutine(Timer::Action action, Timer::Predicate predicate) {
  co_await engine::Until(predicate);
  if (action) action();
}

Routine InvokeRepeatingRoutine(Timer::Action action, float time, float repeatRate) {
  co_await engine::Seconds(time);
  while (true) {
    // With a `time` of 2 and a `repeatRate` of 0.5 the action runs at about 2, 2.5 and 3 seconds.
    // The loop has no exit of its own and lasts as long as the routine.
    if (action) action();
    co_await engine::Seconds(repeatRate);
  }
}

}  // namespace

Timer& Timer::ValidateInstance() {
  // A doomed object can still be referenced, so an empty reference isn't the only case that needs
  // a new Timer.
  if (!instance || instance->Owner().IsDoomed()) {
    instance = engine::Object::Create("Timer")->Add<Timer>();
    instance->Owner().KeepAcrossScenes();
  }
  return *instance;
}

Timer::Handle Timer::Invoke(Action action, float time, bool realTime) {
  return Invoke(ValidateInstance(), std::move(action), time, realTime);
}

Timer::Handle Timer::Invoke(engine::Component& caller, Action action, float time, bool realTime) {
  return caller.StartRoutine(InvokeRoutine(std::move(action), time, realTime));
}

Timer::Handle Timer::InvokeNextFrame(Action action) { return InvokeNextFrame(ValidateInstance(), std::move(action)); }

Timer::Handle Timer::InvokeNextFrame(engine::Component& caller, Action action) {
  return caller.StartRoutine(InvokeNextFrameRoutine(std::move(action)));
}

Timer::Handle Timer::InvokeWhen(Action action, Predicate predicate) {
  return InvokeWhen(ValidateInstance(), std::move(action), std::move(predicate));
}

Timer::Handle Timer::InvokeWhen(engine::Component& caller, Action action, Predicate predicate) {
  return caller.StartRoutine(InvokeWhenRoutine(std::move(action), std::move(predicate)));
}

Timer::Handle Timer::InvokeRepeating(Action action, float time, float repeatRate) {
  return InvokeRepeating(ValidateInstance(), std::move(action), time, repeatRate);
}

Timer::Handle Timer::InvokeRepeating(engine::Component& caller, Action action, float time, float repeatRate) {
  return caller.StartRoutine(InvokeRepeatingRoutine(std::move(action), time, repeatRate));
}
