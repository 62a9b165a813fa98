/*
 * Turns changes of the active, enabled and doomed flags into callbacks, and delivers the calls of
 * each frame. Update creates and enables components and queues new ones for RunFirstFrames, which
 * marks them started; Run reaches only those started and running. Doom just marks and queues, and
 * DestroyDoomed later sends the last notices and frees the memory. The counter callsChanged tells
 * Run when its stored list of due components no longer holds.
 */
#include "engine/scene/life_cycle.h"

#include "engine/scene/component.h"

namespace engine {
namespace {

// In creation order. Nothing is freed before DestroyDoomed ends, so plain pointers are safe within a call.
std::vector<Ref<Component>> createdComponents;
std::vector<Ref<Component>> firstFrameQueue, doomedComponents;
std::vector<Ref<Object>> doomedObjects;

// Raised by whatever changes which components a call reaches: one created, started, enabled, disabled or doomed.
uint64_t callsChanged = 0;

}  // namespace

LifeCycle::Calls LifeCycle::physicsStepCalls, LifeCycle::frameCalls, LifeCycle::afterFrameCalls;

void LifeCycle::Prepare(Component& component) {
  if (component.prepared || component.doomed || !component.owner->activeInTree) return;
  component.prepared = true;
  Guarded([&] { component.OnPrepare(); });
}

// Each flag is set before its callback, so a callback that leads back here, say through
// SetEnabled, finds the new state and nothing is sent twice.
void LifeCycle::Update(Component& component) {
  const Object& object = *component.owner;
  Prepare(component);
  if (object.activeInTree && !component.created && !component.doomed) {
    component.created = true;
    createdComponents.emplace_back(&component);
    for (Calls* calls : {&physicsStepCalls, &frameCalls, &afterFrameCalls}) calls->all.emplace_back(&component);
    ++callsChanged;
    Guarded([&] { component.OnCreate(); });
  }

  // Worked out after OnCreate, which may have switched the component off: then OnEnable does not
  // come.
  const bool shouldRun = object.activeInTree && component.enabled;
  if (shouldRun && !component.running && !component.doomed) {
    component.running = true;
    ++callsChanged;
    component.owner->MarkChanged();
    // One switched off and on again before its first frame is still in the queue, and must not
    // enter it twice.
    if (!component.started && !std::exchange(component.awaitsFirstFrame, true)) {
      firstFrameQueue.emplace_back(&component);
    }
    Guarded([&] { component.OnEnable(); });
  } else if (!shouldRun && component.running) {
    component.running = false;
    ++callsChanged;
    component.owner->MarkChanged();
    Guarded([&] { component.OnDisable(); });
  }
}

// Sets the flags of the whole branch before any callback runs, and collects whom to tell. It stops
// where the state stays the same: a child switched off by itself stays inactive under a newly
// active parent, with all below it.
void LifeCycle::SpreadActivity(Object& object, std::vector<Component*>& affected) {
  const bool active = object.active && object.parent && object.parent->activeInTree;
  if (active == object.activeInTree) return;
  object.activeInTree = active;
  object.MarkChanged();
  for (const auto& component : object.components) {
    if (!active) component->StopAllRoutines();
    affected.push_back(component.get());
  }
  for (const auto& child : object.children) SpreadActivity(*child, affected);
}

void LifeCycle::Update(Object& object) {
  std::vector<Component*> affected;
  // The root has no parent, so SpreadActivity would switch it off. Its children are walked
  // instead.
  if (&object == &Object::Root()) {
    for (const auto& child : object.children) SpreadActivity(*child, affected);
  } else {
    SpreadActivity(object, affected);
  }
  for (Component* component : affected) Prepare(*component);
  for (Component* component : affected) Update(*component);
}

void LifeCycle::Doom(Component& component) {
  // A component doomed alone and then again with its object is queued once.
  if (std::exchange(component.doomed, true)) return;
  ++callsChanged;
  component.owner->MarkChanged();
  component.StopAllRoutines();
  doomedComponents.emplace_back(&component);
}

void LifeCycle::Doom(Object& object) {
  if (std::exchange(object.doomed, true)) return;
  object.MarkChanged();
  doomedObjects.emplace_back(&object);
  for (const auto& component : object.components) Doom(*component);
  for (const auto& child : object.children) Doom(*child);
}

void LifeCycle::RunFirstFrames() {
  // By index, with the size read each round: OnFirstFrame may queue more components, which get
  // their first frame in this same pass.
  for (size_t i = 0; i < firstFrameQueue.size(); ++i) {
    Component* component = firstFrameQueue[i].OrNull();
    if (!component) continue;
    component->awaitsFirstFrame = false;
    // One that is disabled by now leaves the queue unstarted, and enabling it later queues it
    // again.
    if (!component->IsRunning()) continue;
    component->started = true;
    ++callsChanged;
    Guarded([&] { component->OnFirstFrame(); });
  }
  firstFrameQueue.clear();
}

bool LifeCycle::IsDue(const Component& component) { return component.started && component.IsRunning(); }

void LifeCycle::Run(Calls& calls, void (Component::*call)(), bool Component::*wanted) {
  // Comes before the check below, since it starts components and so changes who is due.
  RunFirstFrames();
  if (calls.seen != callsChanged) {
    // What leaves here does not come back, as only creation adds to `all`. Empty refs go too, so
    // the loop below can dereference each entry.
    std::erase_if(calls.all, [&](const Ref<Component>& entry) { return !entry || !(*entry.*wanted); });
    calls.due.clear();
    for (size_t i = 0; i < calls.all.size(); ++i) {
      if (IsDue(*calls.all[i])) calls.due.push_back(i);
    }
    calls.seen = callsChanged;
  }
  bool prune = false;
  const auto reach = [&](Component* component) {
    if (component && IsDue(*component)) Guarded([&] { (component->*call)(); });
    prune |= !component || !(component->*wanted);
  };
  // A call may make due one that lies further on: from then on every one is asked, as they stand.
  size_t rest = 0;
  // Say `due` is {0, 3, 5} and the call at 3 enables a started component at 4. The counter moves,
  // this loop ends with `rest` at 4, and the next loop asks 4, 5 and all after them.
  for (size_t i = 0; i < calls.due.size() && calls.seen == callsChanged; ++i) {
    rest = calls.due[i] + 1;
    reach(calls.all[calls.due[i]].OrNull());
  }
  if (calls.seen != callsChanged) {
    for (size_t i = rest; i < calls.all.size(); ++i) reach(calls.all[i].OrNull());
  }
  // Those that want no more calls go before the next.
  if (prune) calls.seen = ~uint64_t{0};
}

void LifeCycle::RunPhysicsStep() { Run(physicsStepCalls, &Component::OnPhysicsStep, &Component::wantsPhysicsStep); }
void LifeCycle::RunFrame() { Run(frameCalls, &Component::OnFrame, &Component::wantsFrame); }
void LifeCycle::RunAfterFrame() { Run(afterFrameCalls, &Component::OnAfterFrame, &Component::wantsAfterFrame); }

void LifeCycle::RunFocus(bool focused) {
  // The count is taken first, so components created by these callbacks are not told. Disabled ones
  // on an active object are.
  for (size_t i = 0, count = createdComponents.size(); i < count; ++i) {
    Component* component = createdComponents[i].OrNull();
    if (component && !component->doomed && component->owner->activeInTree) {
      Guarded([&] { component->OnFocus(focused); });
    }
  }
}

void LifeCycle::DestroyDoomed() {
  // Every notice comes before any memory goes, so they may still use each other, and may doom more.
  for (size_t i = 0; i < doomedComponents.size(); ++i) {
    Component& component = *doomedComponents[i];
    // A component on an object that was never active was not created, and goes without either
    // notice.
    if (std::exchange(component.running, false)) Guarded([&] { component.OnDisable(); });
    if (component.created) Guarded([&] { component.OnDestroy(); });
  }
  Routines::Sweep();
  if (doomedComponents.empty() && doomedObjects.empty()) return;
  ++callsChanged;

  // The list is swapped out first, so what a destructor dooms waits for the next call.
  for (const Ref<Component>& component : std::exchange(doomedComponents, {})) {
    // With a doomed owner, the component is freed along with the object below.
    if (!component || component->owner->doomed) continue;
    auto& siblings = component->owner->components;
    const auto slot = std::ranges::find(siblings, component.OrNull(), &std::unique_ptr<Component>::get);
    // Lives to the end of the round, so the destructor runs once the list is whole again.
    const std::unique_ptr<Component> removed = std::move(*slot);
    siblings.erase(slot);
  }
  for (const Ref<Object>& object : std::exchange(doomedObjects, {})) {
    // The returned owner is dropped, which frees the whole branch. Refs to doomed children further
    // on are then empty.
    if (object) object->Detach();
  }
  std::erase_if(createdComponents, [](const Ref<Component>& component) { return !component; });
}

}  // namespace engine
