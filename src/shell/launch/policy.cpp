/*
 * Records the accepted policy and moves on to the name screen or the main menu.
 */
#include "shell/launch/policy.h"

#include "engine/content/schema.h"
#include "engine/storage/prefs.h"
#include "platform/device.h"
#include "shell/launch/launch_route.h"

ENGINE_COMPONENT(Policy);

void Policy::Describe(engine::Schema<Policy>& schema) {
  schema.Field("url", &Policy::url)
      .Field("panel", &Policy::panel)
      .Action("Close", &Policy::Close)
      .Action("OpenURL", &Policy::OpenURL);
}

void Policy::Close() {
  // The launch route tests only that this key exists, not its value.
  engine::Prefs::SetInt(launch::kPolicyKey, 1);
  StartLoadNextScene();
}

void Policy::OpenURL() { platform::Device::OpenLink(url); }

// The scene is chosen before the routine starts: "Home" with a stored name, otherwise "Name".
void Policy::StartLoadNextScene() { StartRoutine(launch::Leave(panel, launch::SceneAfterPolicy())); }
