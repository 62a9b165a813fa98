#include "engine/scene/life_cycle.h"

#include "engine/scene/component.h"

namespace engine {
namespace {

// In creation order. Nothing is freed before DestroyDoomed ends, so plain pointers are safe within a call.
std::vector<Ref<Component>> createdComponents, physicsStepList, frameList, afterFrameList;
std::vector<Ref<Component>> firstFrameQueue, doomedComponents;
std::vector<Ref<Object>> doomedObjects;

}  // namespace

void LifeCycle::Prepare(Component& component) {
  if (component.prepared || component.doomed || !component.owner->activeInTree) return;
  component.prepared = true;
  Guarded([&] { component.OnPrepare(); });
}

void LifeCycle::Update(Component& component) {
  const Object& object = *component.owner;
  Prepare(component);
  if (object.activeInTree && !component.created && !component.doomed) {
    component.created = true;
    for (auto* list : {&createdComponents, &physicsStepList, &frameList, &afterFrameList}) {
      list->emplace_back(&component);
    }
    Guarded([&] { component.OnCreate(); });
  }

  const bool shouldRun = object.activeInTree && component.enabled;
  if (shouldRun && !component.running && !component.doomed) {
    component.running = true;
    component.owner->MarkChanged();
    if (!component.started && !std::exchange(component.awaitsFirstFrame, true)) {
      firstFrameQueue.emplace_back(&component);
    }
    Guarded([&] { component.OnEnable(); });
  } else if (!shouldRun && component.running) {
    component.running = false;
    component.owner->MarkChanged();
    Guarded([&] { component.OnDisable(); });
  }
}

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
  if (&object == &Object::Root()) {
    for (const auto& child : object.children) SpreadActivity(*child, affected);
  } else {
    SpreadActivity(object, affected);
  }
  for (Component* component : affected) Prepare(*component);
  for (Component* component : affected) Update(*component);
}

void LifeCycle::Doom(Component& component) {
  if (std::exchange(component.doomed, true)) return;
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
  for (size_t i = 0; i < firstFrameQueue.size(); ++i) {
    Component* component = firstFrameQueue[i].OrNull();
    if (!component) continue;
    component->awaitsFirstFrame = false;
    if (!component->IsRunning()) continue;
    component->started = true;
    Guarded([&] { component->OnFirstFrame(); });
  }
  firstFrameQueue.clear();
}

void LifeCycle::Run(std::vector<Ref<Component>>& list, void (Component::*call)(), bool Component::*wanted) {
  RunFirstFrames();
  bool prune = false;
  for (size_t i = 0; i < list.size(); ++i) {
    Component* component = list[i].OrNull();
    if (component && component->started && component->IsRunning()) Guarded([&] { (component->*call)(); });
    prune |= !component || !(component->*wanted);
  }
  if (prune) std::erase_if(list, [&](const Ref<Component>& entry) { return !entry || !(*entry.*wanted); });
}

void LifeCycle::RunPhysicsStep() { Run(physicsStepList, &Component::OnPhysicsStep, &Component::wantsPhysicsStep); }
void LifeCycle::RunFrame() { Run(frameList, &Component::OnFrame, &Component::wantsFrame); }
void LifeCycle::RunAfterFrame() { Run(afterFrameList, &Component::OnAfterFrame, &Component::wantsAfterFrame); }

void LifeCycle::RunFocus(bool focused) {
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
    if (std::exchange(component.running, false)) Guarded([&] { component.OnDisable(); });
    if (component.created) Guarded([&] { component.OnDestroy(); });
  }
  Routines::Sweep();
  if (doomedComponents.empty() && doomedObjects.empty()) return;

  for (const Ref<Component>& component : std::exchange(doomedComponents, {})) {
    if (!component || component->owner->doomed) continue;
    auto& siblings = component->owner->components;
    const auto slot = std::ranges::find(siblings, component.OrNull(), &std::unique_ptr<Component>::get);
    const std::unique_ptr<Component> removed = std::move(*slot);
    siblings.erase(slot);
  }
  for (const Ref<Object>& object : std::exchange(doomedObjects, {})) {
    if (object) object->Detach();
  }
  std::erase_if(createdComponents, [](const Ref<Component>& component) { return !component; });
}

}  // namespace engine
