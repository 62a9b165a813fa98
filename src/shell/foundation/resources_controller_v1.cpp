/*
 * Loads templates, sprites and sounds by a path below their folder and caches them in the loader
 * that was created last. Sprites and sounds share load_cached, while popups have a cache of live
 * copies that are shown again instead of being rebuilt. Whatever reads a cache goes through
 * Instance, so a loader must exist by then; load_prefab and a copy made with `is_clone_new` do
 * without one.
 */
#include "shell/foundation/resources_controller_v1.h"

#include "engine/audio/clip.h"
#include "engine/content/schema.h"
#include "engine/content/template.h"
#include "engine/render/sprite.h"

using engine::Object;
using engine::Ref;

ENGINE_COMPONENT(resources_controller_v1);
ENGINE_COMPONENT(dont_destroy);

namespace {

const std::string kPrefabs = "wenz/prefab/";
const std::string kSprites = "wenz/sprite/";
const std::string kSounds = "wenz/sound/";

// After this the next load looks the asset up again and counts its uses from zero.
bool Forget(auto& cache, const std::string& name) {
  return std::erase_if(cache, [&](const auto& item) { return item.name == name; }) > 0;
}

}  // namespace

Ref<Object> resources_controller_v1::load_prefab_CLONE(const std::string& path, const Ref<Object>& parent,
                                                       bool is_clone_new) {
  Ref<Object> copy;
  if (is_clone_new) {
    // This copy stays out of the cache, so a later call won't hand it out again.
    copy = load_prefab(path)->Instantiate(parent);
  } else {
    auto& cache = Instance->list_prefabs;
    // A close button or the back key may have destroyed a cached copy.
    std::erase_if(cache, [](const resource_item_prefab& item) { return !item.go || item.go->IsDoomed(); });
    // Dead copies are gone by now, so a popup that was destroyed is missed here and made anew.
    auto item = std::ranges::find(cache, kPrefabs + path, &resource_item_prefab::name);
    if (item == cache.end()) {
      const Ref<Object> fresh = load_prefab(path)->Instantiate(parent);
      // The insertion may move the vector's items, so `item` must take the iterator that it
      // returns.
      item = cache.insert(cache.end(), {kPrefabs + path, fresh});
    }
    ++item->count_use;
    copy = item->go;
    // The name changes with each use: "popup/ask_popup" is called "[1]ask_popup" at first and
    // "[2]ask_popup" the next time.
    copy->SetName(item->ToString());
  }
  // A reused copy may have been hidden since. Nothing else about it is reset, so the caller has to
  // fill it in again.
  copy->SetActive(true);
  return copy;
}

// Hidden copies on the overlay canvas would outlive the scene, and no later loader would know them.
void resources_controller_v1::OnDestroy() {
  for (const resource_item_prefab& item : list_prefabs) {
    if (item.go && !item.go->IsActive()) item.go->Destroy();
  }
}

Ref<engine::Template> resources_controller_v1::load_prefab(const std::string& path) {
  return engine::Assets::Load<engine::Template>(kPrefabs + path);
}

template <class Asset>
Ref<Asset> resources_controller_v1::load_cached(std::vector<resource_item<Asset>>& cache, const std::string& name) {
  auto item = std::ranges::find(cache, name, &resource_item<Asset>::name);
  if (item == cache.end()) {
    const Ref<Asset> asset = engine::Assets::Find<Asset>(name);
    // A miss isn't cached, so the next request searches again.
    if (!asset) return {};
    item = cache.insert(cache.end(), {name, asset});
  }
  ++item->count_use;
  return item->asset;
}

Ref<engine::Sprite> resources_controller_v1::load_sprite(const std::string& path) {
  return load_cached(Instance->list_sprites, kSprites + path);
}

Ref<engine::Clip> resources_controller_v1::load_sound(const std::string& path) {
  return load_cached(Instance->list_sound, kSounds + path);
}

bool resources_controller_v1::unload_sprite(const std::string& path) {
  return Forget(Instance->list_sprites, kSprites + path);
}

bool resources_controller_v1::unload_sound(const std::string& path) {
  return Forget(Instance->list_sound, kSounds + path);
}
