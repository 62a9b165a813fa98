/*
 * Hands a component's requests on to its object, LifeCycle and Routines.
 */
#include "engine/scene/component.h"

#include "engine/scene/life_cycle.h"

namespace engine {

void Component::MarkOwnerChanged() const {
  if (owner) owner->MarkChanged();
}

void Component::SetEnabled(bool enable) {
  if (enabled == enable) return;
  enabled = enable;
  // Before creation the flag is just stored: Update reads it when the object becomes active.
  if (created) LifeCycle::Update(*this);
}

void Component::DestroyComponent() { LifeCycle::Doom(*this); }

RoutineHandle Component::StartRoutine(Routine routine) {
  if (doomed || !owner->IsActiveInTree()) return {};
  hasRoutines = true;
  return Routines::Start(*this, std::move(routine));
}

void Component::StopAllRoutines() {
  // Components without routines skip the call.
  if (std::exchange(hasRoutines, false)) Routines::StopAll(*this);
}

}  // namespace engine
