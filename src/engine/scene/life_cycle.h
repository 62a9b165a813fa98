#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/ref.h"

namespace engine {

class Component;
class Object;

// Delivers the life-cycle callbacks. For the scene layer and the frame loop only.
class LifeCycle {
 public:
  // Brings the callbacks into line with the active and enabled switches.
  static void Update(Component& component);
  static void Update(Object& object);
  static void Doom(Component& component);
  static void Doom(Object& object);

  static void RunFirstFrames();
  static void RunPhysicsStep();
  static void RunFrame();
  static void RunAfterFrame();
  static void RunFocus(bool focused);
  static void DestroyDoomed();

 private:
  static void Prepare(Component& component);
  static void SpreadActivity(Object& object, std::vector<Component*>& affected);
  // Of the components that may want a call, in creation order, those due it: on hidden screens most are not.
  struct Calls {
    std::vector<Ref<Component>> all;
    std::vector<size_t> due;  // where in `all`, as they stood when `seen` was
    uint64_t seen = ~uint64_t{0};
  };
  static Calls physicsStepCalls, frameCalls, afterFrameCalls;

  static bool IsDue(const Component& component);
  static void Run(Calls& calls, void (Component::*call)(), bool Component::*wanted);
};

}  // namespace engine
