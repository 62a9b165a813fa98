/*
 * Keeps one list of icons per type and lends them out. GetItems passes over the active icons,
 * wakes inactive ones and clones more when the list runs out; an icon is free again once it
 * switches itself inactive. The container they hang under is made on the first frame or by the
 * first GetItems, whichever comes sooner.
 */
#include "economy/counters/effect_earning_controller.h"

#include "engine/ui/canvas.h"
#include "shell/foundation/helper.h"
#include "shell/foundation/resources_controller_v1.h"

void effect_earning_controller::init_or_refresh() {
  // Looking "Canvas" up walks the scene, which is too slow to do for every coin.
  if (!Instance) helper::GUI()->GetOrAdd<effect_earning_controller>();
  if (Instance->effect_earning_container) Instance->effect_earning_container->BringToFront();
}

// init_or_refresh uses Instance right after adding the component, so it has to be set this early.
// A second controller leaves the first in place.
void effect_earning_controller::OnCreate() {
  if (!Instance) Instance = this;
}

void effect_earning_controller::EnsureContainer() {
  if (effect_earning_container) return;
  effect_earning_container =
      resources_controller_v1::load_prefab_CLONE("effect/effect_earning_container", &Owner(), true);
  earningCanvas = effect_earning_container->Get<engine::Canvas>();
  constexpr int kMostLogged = 30;
  if (logcount < kMostLogged) {
    ++logcount;
    engine::Log::Info("load effect earning container");
  }
}

void effect_earning_controller::AddIcon(effect_earning::TYPE type, const std::string& path) {
  const auto icon = resources_controller_v1::load_prefab_CLONE(path, effect_earning_container, true);
  icon->SetActive(false);
  // The icon needs its type to know what to pay into on arrival.
  effectCache[type].emplace_back(icon->Get<effect_earning>())->type = type;
}

auto effect_earning_controller::GetItems(effect_earning::TYPE type, int count, const std::string& path) -> Icons {
  EnsureContainer();
  const Icons& pool = effectCache[type];
  Icons taken;
  for (size_t i = 0; engine::Count(taken) < count; ++i) {
    // `pool` is the very list that AddIcon appends to, so the new icon is found at index i.
    if (i == pool.size()) AddIcon(type, path);
    if (pool[i]->Owner().IsActive()) continue;
    pool[i]->Owner().SetActive(true);
    taken.push_back(pool[i]);
  }
  return taken;
}

void effect_earning_controller::CacheItems(effect_earning::TYPE type, int count, const std::string& path) {
  while (effect_earning_container && engine::Count(effectCache[type]) < count) AddIcon(type, path);
}
