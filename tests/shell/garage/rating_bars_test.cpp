#include "engine/core/color.h"
#include "engine/render/bitmap.h"
#include "engine/render/graphics.h"
#include "engine/scene/object.h"
#include "engine/storage/prefs.h"
#include "support/test_game.h"

namespace {

using engine::Color;
using engine::Object;

struct FillRun {
  int from = -1, to = -1;  // the first and last column of the fill's colour
  int others = 0;          // columns between them of another colour
};

// The fill along the bar's middle row, found by its colour.
FillRun FillAlong(const engine::Bitmap& shot, const Object& bar, Color fill) {
  const engine::Rect rect = bar.WorldRect();
  const int row = shot.Height() - 1 - static_cast<int>(rect.Center().y);
  const auto same = [&](Color seen) {
    return std::abs(seen.r - fill.r) + std::abs(seen.g - fill.g) + std::abs(seen.b - fill.b) < 0.02f;
  };
  FillRun run;
  for (int x = static_cast<int>(rect.min.x); x < static_cast<int>(rect.max.x); ++x) {
    if (!same(shot.Pixel(x, row))) continue;
    if (run.from < 0) run.from = x;
    run.to = x;
  }
  for (int x = run.from; x >= 0 && x <= run.to; ++x) run.others += !same(shot.Pixel(x, row));
  return run;
}

// The rating bars fill as one piece inside their track: no seam where the last fill ended, and a short fill starts
// where a longer one does, off the track's border.
TEST(GarageRatings, EachBarFillsAsOnePieceInsideItsTrack) {
  TestGame game({.display = engine::Display::Offscreen});
  for (const char* key : {"PolicyAccepted", "tutorial show", "is_first_bonus aa", "UpgradeTutorialPanelShown"}) {
    engine::Prefs::SetInt(key, 1);
  }
  engine::Prefs::SetString("UserName", "Ana");
  engine::Prefs::SetInt("Coins", 10000);
  game.Do("wait scene Home");
  game.Do("call HomeManager.OpenGarage(true)");
  game.Do("wait 3");
  // The Scout's engine from 1/20 to 2/20, once the bar has caught up.
  game.Do("tap Engine/ForCoins");
  game.Do("wait 3");
  const engine::Bitmap shot = engine::Graphics::Capture();
  const struct {
    const char* bar;
    Color fill;
  } bars[] = {
      {"Power", *Color::Parse("#FF7A29")}, {"Control", *Color::Parse("#2FB2EE")}, {"Grip", *Color::Parse("#54C73F")}};
  std::vector<FillRun> runs;
  for (const auto& [bar, fill] : bars) {
    SCOPED_TRACE(bar);
    const FillRun run = FillAlong(shot, *Object::Find("Ratings")->FindChild(bar), fill);
    ASSERT_GE(run.from, 0);
    EXPECT_EQ(run.others, 0) << "between " << run.from << " and " << run.to;
    runs.push_back(run);
  }
  // The slanted ends move a column between the rows that are sampled.
  EXPECT_NEAR(runs[1].from, runs[0].from, 1);
  EXPECT_NEAR(runs[2].from, runs[0].from, 1);
}

}  // namespace
