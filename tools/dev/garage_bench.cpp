/*
 * Measures what a frame costs with the garage open: processor time averaged over 300 frames, then
 * draw calls and fill from the graphics statistics.
 */
#include "dev/bench.h"
#include "engine/render/graphics.h"
#include "engine/storage/prefs.h"
#include "shell/home/home_manager.h"

namespace dev {
namespace {

using namespace engine;

void MeasureGarage() {
  constexpr int kFrames = 300;
  Game game;
  // These must be set before the first frame, at whose end the first scene loads and finds them.
  for (const char* key : {"PolicyAccepted", "tutorial show", "is_first_bonus aa", "UpgradeTutorialPanelShown"}) {
    Prefs::SetInt(key, 1);
  }
  Prefs::SetString("UserName", "Ana");
  game.WaitForScene("Home");
  game.Wait(1);
  Graphics::SetMode(Graphics::Mode::Dry);
  HomeManager::Instance->OpenGarage(true);
  game.Wait(1);
  Report("garage.frame", CpuMilliseconds([&] { game.RunFrames(kFrames); }) / kFrames, "ms");
  Report("garage.draw_calls", Graphics::Stats().drawCalls, "calls");
  Report("garage.fill", Graphics::Stats().fill, "screens");
}

const Registered<Bench> kGarage("garage", {MeasureGarage});

}  // namespace
}  // namespace dev
