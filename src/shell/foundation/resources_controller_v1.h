#pragma once

#include "engine/scene/component.h"

namespace engine {
class Clip;
class Sprite;
class Template;
}  // namespace engine

// A scene's loader of the resources under "wenz/". It keeps one copy of each popup that is opened again and again.
class resources_controller_v1 : public engine::Component {
 public:
  static inline engine::Ref<resources_controller_v1> Instance;

  // An active copy of the template. A reused copy stays under the parent that it was first made under.
  static engine::Ref<engine::Object> load_prefab_CLONE(const std::string& path,
                                                       const engine::Ref<engine::Object>& parent, bool is_clone_new);
  static engine::Ref<engine::Template> load_prefab(const std::string& path);

  // Empty when there is no such resource.
  static engine::Ref<engine::Sprite> load_sprite(const std::string& path);
  static engine::Ref<engine::Clip> load_sound(const std::string& path);
  // Whether it was cached.
  static bool unload_sprite(const std::string& path);
  static bool unload_sound(const std::string& path);

 private:
  struct resource_item_prefab {
    std::string name;
    engine::Ref<engine::Object> go;
    int count_use = 0;

    std::string name_short() const { return name.substr(name.rfind('/') + 1); }
    std::string ToString() const { return engine::Format("[{0}]{1}", count_use, name_short()); }
  };
  template <class Asset>
  struct resource_item {
    std::string name;
    engine::Ref<Asset> asset;
    int count_use = 0;
  };
  using resource_item_sprite = resource_item<engine::Sprite>;
  using resource_item_sound = resource_item<engine::Clip>;

  template <class Asset>
  static engine::Ref<Asset> load_cached(std::vector<resource_item<Asset>>& cache, const std::string& name);

  void OnCreate() override { Instance = this; }
  void OnDestroy() override;

  std::vector<resource_item_prefab> list_prefabs;
  std::vector<resource_item_sprite> list_sprites;
  std::vector<resource_item_sound> list_sound;
};

// Keeps its object across scene loads, from its first frame on.
class dont_destroy : public engine::Component {
  void OnFirstFrame() override { Owner().KeepAcrossScenes(); }
};
