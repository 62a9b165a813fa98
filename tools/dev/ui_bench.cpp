/*
 * Times a large menu: building it, running its frames before and after the Dry graphics mode is
 * set, and finding what lies under a point. Both frame figures are averages over the same number
 * of frames.
 */
#include "dev/bench.h"
#include "engine/content/template.h"
#include "engine/render/graphics.h"
#include "engine/ui/ui.h"

namespace dev {
namespace {

using namespace engine;

// Some 6,000 objects: ten pages of 150 buttons each, one of them showing.
constexpr auto kPages = R"(
use: ui/canvas
children:
  - repeat: {count: 10}
    use: ui/scroll_list
    with: {columns: 5}
    active: $(i == 0)
    children: [{repeat: {count: 150}, use: ui/button, with: {label: BUY, icon: art/icons/coin}}])";

void MeasureMenus() {
  constexpr int kFrames = 600;
  Game game({.scene = ""});
  const Template pages(Node::Parse(kPages));
  // Made ahead of the timing, so that ui.build measures Instantiate without this work.
  pages.GetBlueprint();
  Report("ui.build", CpuMilliseconds([&] { pages.Instantiate(); }), "ms");
  // Keeps the first frames after the build out of the averages.
  game.RunFrames(10);
  const auto frames = [&] { game.RunFrames(kFrames); };
  Report("ui.frame_undrawn", CpuMilliseconds(frames) / kFrames, "ms");
  Report("ui.hit_test", CpuMilliseconds([] { Ui::HitAt({640, 360}); }), "ms");
  Graphics::SetMode(Graphics::Mode::Dry);
  Report("ui.frame", CpuMilliseconds(frames) / kFrames, "ms");
  Report("ui.draw_calls", Graphics::Stats().drawCalls, "calls");
}

const Registered<Bench> kMenus("ui", {MeasureMenus});

}  // namespace
}  // namespace dev
