/*
 * Measures the processor time to reach the menu twice: from building the game, and coming back
 * from another scene.
 */
#include "dev/bench.h"
#include "engine/scene/scenes.h"
#include "engine/storage/prefs.h"

namespace dev {
namespace {

using namespace engine;

// Each figure ends with the menu's first frame.
void MeasureHome() {
  std::optional<Game> game;
  const auto reachHome = [&] {
    game->WaitForScene("Home");
    game->RunFrames();
  };
  const auto launch = [&] {
    game.emplace(GameOptions{.display = Display::Offscreen});
    for (const auto key : {"PolicyAccepted", "tutorial show", "is_first_bonus aa"}) Prefs::SetInt(key, 1);
    Prefs::SetString("UserName", "Ana");
    reachHome();
  };
  Report("home.launch", CpuMilliseconds(launch), "ms");

  // Going to the other scene and asking for Home stay outside the timing; only the frames until
  // the menu is there count.
  game->Do("adventure 0");
  Scenes::Load("Home");
  Report("home.return", CpuMilliseconds(reachHome), "ms");
}

const Registered<Bench> kHome("home", {MeasureHome});

}  // namespace
}  // namespace dev
