#pragma once

#include <functional>
#include <string>

#include "engine/core/event.h"

namespace engine {

// A scene is the template "scenes/NAME", whose children become the top-level objects. Its build index is its place
// in design/scenes.yaml.
class Scenes {
 public:
  // The change comes at the end of the frame, and the last request wins. Throws for an unknown scene.
  static void Load(std::string name);
  static void Load(int buildIndex);
  static void Reload() { Load(CurrentName()); }
  static bool IsLoading();
  // For OnDestroy: the scene is making way for a new copy of itself.
  static bool IsReloading();

  static const std::string& CurrentName();
  // -1 for a scene that is not listed.
  static int CurrentIndex();
  // Raised with the new scene's name, after its objects' creation and before their first frames.
  static inline Event<const std::string&> OnLoaded;

 private:
  friend class Runtime;

  static void ChangeIfAsked(const std::function<void()>& unloaded);
  static void UnloadAll();
};

}  // namespace engine
