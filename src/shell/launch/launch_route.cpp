/*
 * Chooses the next launch scene by which preference keys exist, and leaves a panel for it.
 */
#include "shell/launch/launch_route.h"

#include "engine/scene/scenes.h"
#include "engine/storage/prefs.h"

namespace launch {

std::string SceneAfterPolicy() { return engine::Prefs::Has(kNameKey) ? "Home" : "Name"; }
// The policy comes first: without its key the answer is "Policy" even when a name is stored.
std::string SceneAfterEntry() { return engine::Prefs::Has(kPolicyKey) ? SceneAfterPolicy() : "Policy"; }

engine::Routine Leave(engine::Ref<engine::Object> panel, std::string scene) {
  panel->SetActive(false);
  co_await engine::NextFrame();
  engine::Scenes::Load(scene);
}

}  // namespace launch
