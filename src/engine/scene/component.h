#pragma once

#include "engine/core/event.h"
#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"

namespace engine {

class Collider;
struct Collision;
class Widget;
template <class>
class Schema;

// A piece of behaviour on an Object. Override the private callbacks; docs/architecture.md gives their order.
class Component : public Referent {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  static void Describe(Schema<Component>&) {}

  Object& Owner() const { return *owner; }
  // Another component of the same object.
  template <class T>
  Ref<T> Get() const {
    return owner->Get<T>();
  }

  bool IsEnabled() const { return enabled; }
  void SetEnabled(bool enable);
  // Enabled, on an active object, and not about to be destroyed.
  bool IsRunning() const { return running && !doomed; }
  // Removes this component alone, at the end of the frame.
  void DestroyComponent();
  // Raises its object's change mark, for the interface's paint. A field read before it joins an object raises none.
  void MarkOwnerChanged() const;
  // The UI's walk asks every component of every object each frame: this costs less than a cast.
  virtual Widget* AsWidget() { return nullptr; }

  // Runs the routine up to its first wait. On an inactive object nothing starts.
  RoutineHandle StartRoutine(Routine routine);
  void StopAllRoutines();

 private:
  friend class Object;
  friend class LifeCycle;
  friend class Blueprint;
  friend class ContactNotices;

  // The fields of the whole tree are read, active or not. A throw here is a content error.
  virtual void OnLoaded() {}
  // Comes once, for the whole newly active tree, before any of it gets OnCreate.
  virtual void OnPrepare() {}
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnFirstFrame() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnFocus(bool /*focused*/) {}
  // The world transform or size changed since it was last read.
  virtual void OnMoved() {}

  // The defaults take the component off the loop's lists, so idle components cost nothing.
  virtual void OnPhysicsStep() { wantsPhysicsStep = false; }
  virtual void OnFrame() { wantsFrame = false; }
  virtual void OnAfterFrame() { wantsAfterFrame = false; }

  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionStay(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}

  Object* owner = nullptr;
  bool enabled = true;
  bool prepared = false;
  bool created = false;
  bool running = false;
  bool awaitsFirstFrame = false;
  bool started = false;
  bool doomed = false;
  bool hasRoutines = false;
  bool wantsPhysicsStep = true;
  bool wantsFrame = true;
  bool wantsAfterFrame = true;
};

}  // namespace engine
