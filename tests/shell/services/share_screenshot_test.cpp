/*
 * Checks that sharing saves the whole capture and a centred square cut from it, and that the
 * button recovers when its owner is switched off midway. The fixture runs an offscreen game at
 * each screen size, waits for Home and puts the component on an object of its own. The tests
 * press, wait past the end of the routine, then compare the saved pictures or count callbacks.
 */
#include "shell/services/share_screenshot.h"

#include "engine/core/paths.h"
#include "engine/render/bitmap.h"
#include "engine/storage/files.h"
#include "engine/storage/prefs.h"
#include "support/test_game.h"

namespace {

using engine::Bitmap;

struct Screen {
  std::string size;
  int side, left, top;
};

class ShareTest : public testing::TestWithParam<Screen> {
 protected:
  ShareTest() : game({.display = engine::Display::Offscreen, .size = GetParam().size}) {
    // Set once the game member exists, since that brings the temporary data folder, and before the
    // wait for Home.
    for (const auto key : {"PolicyAccepted", "tutorial show", "is_first_bonus aa", "UpgradeTutorialPanelShown"})
      engine::Prefs::SetInt(key, 1);
    engine::Prefs::SetString("UserName", "Ana");
    game.WaitForScene("Home");
    game.Wait(1);
    share = engine::Object::Create("Share")->Add<ShareScreenshot>();
  }

  TestGame game;
  engine::Ref<ShareScreenshot> share;
};

TEST_P(ShareTest, TheSquareIsTheMiddleOfTheCaptureAndASecondPressWaits) {
  int calls = 0;
  share->Share("", [&] { ++calls; });
  share->Share("", [&] { ++calls; });
  EXPECT_TRUE(share->IsProcessing());
  game.Wait(2.5);
  EXPECT_FALSE(share->IsProcessing());
  EXPECT_EQ(calls, 1);

  const Bitmap whole = Bitmap::LoadPng(engine::Paths::Data() / ShareScreenshot::screenshotName);
  const Bitmap square = Bitmap::LoadPng(engine::Paths::Data() / ShareScreenshot::squareName);
  const Screen& screen = GetParam();
  ASSERT_EQ(square.Width(), screen.side);
  ASSERT_EQ(square.Height(), screen.side);
  // On the wide screen left is (1920 - 1080) / 2 = 420, so (300, 700) in the square is (720, 700)
  // in the capture.
  for (const auto& [x, y] : {std::pair(0, 0), {screen.side - 1, screen.side - 1}, {300, 700}, {777, 123}}) {
    EXPECT_EQ(square.Pixel(x, y), whole.Pixel(x + screen.left, y + screen.top)) << x << "," << y;
  }
}

TEST_P(ShareTest, ClosingThePopupMidwayLeavesTheButtonWorking) {
  share->Share("", [] {});
  game.Wait(0.5);
  // Deactivation must drop the running share. If the processing flag stayed set, the next press
  // would be ignored.
  share->Owner().SetActive(false);
  share->Owner().SetActive(true);
  EXPECT_FALSE(share->IsProcessing());
  int calls = 0;
  share->Share("", [&] { ++calls; });
  game.Wait(2.5);
  EXPECT_EQ(calls, 1);
}

INSTANTIATE_TEST_SUITE_P(Screens, ShareTest,
                         testing::Values(Screen{"1920x1080", 1080, 420, 0}, Screen{"1080x1920", 1080, 0, 420}),
                         [](const auto& info) { return info.index == 0 ? "Wide" : "Tall"; });

}  // namespace
