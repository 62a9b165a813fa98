#pragma once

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
  static void Run(std::vector<Ref<Component>>& list, void (Component::*call)(), bool Component::*wanted);
};

}  // namespace engine
