#include "dev/bench.h"
#include "engine/render/graphics.h"
#include "engine/storage/prefs.h"

namespace dev {
namespace {

using namespace engine;

// The career map, which a new player sees first: a frame at rest, and one while it scrolls.
void MeasureCareerMap() {
  constexpr int kFrames = 300;
  Game game;
  for (const char* key : {"PolicyAccepted", "tutorial show", "is_first_bonus aa"}) Prefs::SetInt(key, 1);
  Prefs::SetString("UserName", "Ana");
  game.WaitForScene("Home");
  game.Wait(1);
  Graphics::SetMode(Graphics::Mode::Dry);
  Report("career_map.frame", CpuMilliseconds([&] { game.RunFrames(kFrames); }) / kFrames, "ms");
  Report("career_map.draw_calls", Graphics::Stats().drawCalls, "calls");
  Report("career_map.fill", Graphics::Stats().fill, "screens");
  game.Do("drag 960 200 960 900 0.2");
  Report("career_map.scrolling_frame", CpuMilliseconds([&] { game.RunFrames(60); }) / 60, "ms");
}

const Registered<Bench> kCareerMap("career_map", {MeasureCareerMap});

}  // namespace
}  // namespace dev
