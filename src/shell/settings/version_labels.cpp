// Small components that only content names.

#include "engine/content/schema.h"
#include "engine/ui/text.h"
#include "shell/game_controller.h"
#include "shell/home/home_manager.h"

// Shows the app version and the number of interstitials.
class version_obj : public engine::Component {
  void OnFirstFrame() override {
    Get<engine::Text>()->SetText(
        engine::Format("{} ({})", HomeManager::ParseAppVersion(), game_controller::count_interstitial));
  }
};

// Shows the app version.
class version_txt_obj : public engine::Component {
  void OnEnable() override { Get<engine::Text>()->SetText(std::to_string(HomeManager::ParseAppVersion())); }
};

// A marker with no behaviour.
class UpgradeLoader : public engine::Component {};

ENGINE_COMPONENT(version_obj);
ENGINE_COMPONENT(version_txt_obj);
ENGINE_COMPONENT(UpgradeLoader);
