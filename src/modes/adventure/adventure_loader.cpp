/*
 * Puts up the loading screen unless one is showing already, then loads the scene.
 */
#include "modes/adventure/adventure_loader.h"

#include "engine/content/schema.h"
#include "engine/scene/scenes.h"
#include "shell/popups/loading_screen.h"

ENGINE_COMPONENT(AdventureLoader);

void AdventureLoader::StartGame(int buildIndex) {
  if (!LoadingScreen::IsShowing()) LoadingScreen::Load();
  engine::Scenes::Load(buildIndex);
}
