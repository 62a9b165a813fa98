/*
 * Builds its scene in code and reports the CPU time of a frame and the number of draw calls. Ten
 * frames run before the 600 measured ones, which keeps the cost of the first frames out of the
 * result.
 */
#include "dev/bench.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/sprite_renderer.h"

namespace dev {
namespace {

using namespace engine;

// 2,000 idle objects, and 300 sprites of mixed pages in view.
void MeasureSprites() {
  constexpr int kFrames = 600;
  Game game({.scene = ""});
  Object::Create("Camera")->Add<Camera>()->Owner().SetZ(-40);
  for (int i = 0; i < 2000; ++i) Object::Create("Idle")->Add<Component>();
  const std::array folders{Assets::LoadAll<Sprite>("art/icons"), Assets::LoadAll<Sprite>("art/wheels")};
  for (int i = 0; i < 300; ++i) {
    // The grid has 20 columns and 15 rows: sprite 0 sits at (-14, -7), sprite 299 at (14.5, 7).
    const Ref<Object> object = Object::Create("Sprite");
    // NOLINTNEXTLINE(bugprone-integer-division): the row of a grid.
    object->SetPosition({static_cast<float>(i % 20) * 1.5f - 14, static_cast<float>(i / 20) - 7});
    const Ref<SpriteRenderer> renderer = object->Add<SpriteRenderer>();
    // Neighbours take turns between the two folders. Neither may be empty, as its size is a
    // divisor.
    renderer->SetSprite(folders[i % 2][i % folders[i % 2].size()]);
    renderer->SetOrder(i % 4);
  }
  Graphics::SetMode(Graphics::Mode::Dry);
  game.RunFrames(10);
  Report("sprites.frame", CpuMilliseconds([&] { game.RunFrames(kFrames); }) / kFrames, "ms");
  Report("sprites.draw_calls", Graphics::Stats().drawCalls, "calls");
}

const Registered<Bench> kSprites("sprites", {MeasureSprites});

}  // namespace
}  // namespace dev
