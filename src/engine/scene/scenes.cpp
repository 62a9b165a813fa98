#include "engine/scene/scenes.h"

#include <malloc.h>

#include "engine/content/blueprint.h"
#include "engine/content/design.h"
#include "engine/content/template.h"
#include "engine/scene/life_cycle.h"

namespace engine {
namespace {

std::string currentName;
std::string requestedName;
bool reloading = false;

std::string ResourceOf(const std::string& scene) { return "scenes/" + scene; }

// OnDestroy may create objects, and those go too.
void DestroyTopLevel(bool keptToo) {
  for (bool found = true; std::exchange(found, false); LifeCycle::DestroyDoomed()) {
    for (const Ref<Object>& object : Object::Root().Children()) {
      if (object->IsKeptAcrossScenes() && !keptToo) continue;
      object->Destroy();
      found = true;
    }
  }
}

}  // namespace

void Scenes::Load(std::string name) {
  if (!Assets::Exists(ResourceOf(name))) throw Error("there is no scene \"{}\"", name);
  requestedName = std::move(name);
}

void Scenes::Load(int buildIndex) {
  const auto scenes = Design::Get("scenes").Items();
  if (!HasIndex(scenes, buildIndex)) throw Error("there is no scene with build index {}", buildIndex);
  Load(std::string(scenes[buildIndex].Text()));
}

bool Scenes::IsLoading() { return !requestedName.empty(); }
bool Scenes::IsReloading() { return reloading; }
const std::string& Scenes::CurrentName() { return currentName; }

int Scenes::CurrentIndex() {
  const auto scenes = Design::Get("scenes").Items();
  const auto found = std::ranges::find(scenes, currentName, &Node::Text);
  return found == scenes.end() ? -1 : static_cast<int>(found - scenes.begin());
}

void Scenes::ChangeIfAsked(const std::function<void()>& unloaded) {
  if (!IsLoading()) return;
  const std::string name = std::exchange(requestedName, {});
  // Read first: a fault in the new scene's content leaves the old scene running.
  std::unique_ptr<Object> scene = Assets::Load<Template>(ResourceOf(name))->GetBlueprint().Build();
  reloading = name == currentName;
  DestroyTopLevel(false);
  reloading = false;
  unloaded();
  currentName = name;
  Blueprint::PlaceChildren(std::move(scene));
  OnLoaded.Raise(name);
  // The old scene's memory goes back to the system, rather than waiting in the heap for a scene as large.
  malloc_trim(0);
}

void Scenes::UnloadAll() {
  DestroyTopLevel(true);
  currentName.clear();
  requestedName.clear();
  OnLoaded.Clear();
}

}  // namespace engine
