#include "shell/popups/loading_screen.h"

#include "support/test_game.h"

namespace {

class LoadingScreenTest : public AtHome {};

// The reel rests two seconds on the next track of a tour, then says so once for each stop asked of it.
TEST_F(LoadingScreenTest, TheReelRaisesOnStoppedOncePerStop) {
  Launch();
  LoadingScreen::LoadQuickTour(3);
  const auto stops = std::make_shared<int>(0);
  LoadingScreen::Instance->OnStopped.Add([stops] { ++*stops; });
  game.Wait(0.5);
  LoadingScreen::Instance->Stop();
  game.WaitUntil([&] { return *stops > 0; }, "the stop", 10);
  game.Wait(3);
  EXPECT_EQ(*stops, 1);
  EXPECT_TRUE(LoadingScreen::IsShowing());

  LoadingScreen::Instance->Stop();
  game.Wait(3);
  EXPECT_EQ(*stops, 2);
}

}  // namespace
