#pragma once

#include <map>

#include "economy/counters/effect_earning.h"

namespace engine {
class Canvas;
}

// A scene's pool of earning icons, on its "Canvas" object. An icon is free while it is inactive.
class effect_earning_controller : public engine::Component {
 public:
  using Icons = std::vector<engine::Ref<effect_earning>>;

  static inline engine::Ref<effect_earning_controller> Instance;

  // Makes sure that the scene has a controller, and brings its icons to the front.
  static void init_or_refresh();

  // Exactly `count` icons, active.
  Icons GetItems(effect_earning::TYPE type, int count, const std::string& path);
  // Fills a pool up to `count` ahead of need. Does nothing before the container exists.
  void CacheItems(effect_earning::TYPE type, int count, const std::string& path);

  engine::Ref<engine::Object> effect_earning_container;
  engine::Ref<engine::Canvas> earningCanvas;

 private:
  void OnCreate() override;
  void OnFirstFrame() override { EnsureContainer(); }

  void EnsureContainer();
  void AddIcon(effect_earning::TYPE type, const std::string& path);

  static inline int logcount = 0;

  std::map<effect_earning::TYPE, Icons> effectCache;
};
