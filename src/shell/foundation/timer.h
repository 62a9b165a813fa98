#pragma once

#include "engine/scene/component.h"

// Runs an action later. With a caller, the wait ends with the caller's object; without, it survives scene loads.
class Timer : public engine::Component {
 public:
  using Action = std::function<void()>;
  using Predicate = std::function<bool()>;
  using Handle = engine::RoutineHandle;

  static Handle Invoke(Action action, float time, bool realTime = false);
  static Handle Invoke(engine::Component& caller, Action action, float time, bool realTime = false);
  static Handle InvokeNextFrame(Action action);
  static Handle InvokeNextFrame(engine::Component& caller, Action action);
  static Handle InvokeWhen(Action action, Predicate predicate);
  static Handle InvokeWhen(engine::Component& caller, Action action, Predicate predicate);
  // Without a `repeatRate`, in every frame once `time` has passed.
  static Handle InvokeRepeating(Action action, float time, float repeatRate = 0);
  static Handle InvokeRepeating(engine::Component& caller, Action action, float time, float repeatRate = 0);

 private:
  static Timer& ValidateInstance();

  static inline engine::Ref<Timer> instance;
};
