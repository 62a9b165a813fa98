/*
 * Runs whole races and checks what they leave behind: ghosts, records, coins, stars, popups and
 * objects on the overlay. Each test loads a level by command, then steers the car or the GUI
 * singletons directly. Crash is the usual way to end a race and returns once the result is
 * showing. Several tests race twice in one game, because the second race shows what the first one
 * stored.
 */
#include "economy/wallet/money_handler.h"
#include "engine/storage/prefs.h"
#include "race/game_manager.h"
#include "race/game_mode_descriptor.h"
#include "race/ghost/ghost.h"
#include "race/ghost/ghost_manager.h"
#include "race/hud/play_gui.h"
#include "race/popups/continue_popup.h"
#include "race/result/game_over_gui.h"
#include "shell/popups/share_gui.h"
#include "support/test_game.h"
#include "vehicle/car_controller.h"

namespace {

using engine::Prefs;
using engine::Time;

class RaceTest : public testing::Test {
 protected:
  // The result does not show at once after the crash, so tests that read records, coins or the
  // chest rely on this wait.
  void Crash() {
    CarController::Instance->CrashCar();
    game.WaitUntil(game_over_GUI::IsShowing, "the result");
    game.RunFrames(2);
  }

  TestGame game;
};

TEST_F(RaceTest, AGhostRetracesTheRecordedRunStepForStep) {
  // Takes a callable and not a value, so that the position is read anew after each of the five
  // seconds. The same sampling serves the car and its ghost.
  const auto traceOf = [&](auto position) {
    std::vector<float> trace;
    for (int second = 0; second < 5; ++second) {
      game.Wait(1);
      trace.push_back(position().x);
    }
    return trace;
  };
  game.Do("adventure 0");
  CarController::Instance->Acceleration();
  const auto driven = traceOf([] { return CarController::Instance->Position(); });
  // Ending the run stores it as the record, and the next start of the level creates the ghost from
  // it.
  Crash();

  game.Do("adventure 0");
  ASSERT_EQ(Ghost::ghosts.size(), 1u);
  const auto replayed = traceOf([] { return Ghost::ghosts[0]->Body()->Position(); });
  EXPECT_GT(driven.back(), 30);
  // Compares the samples pair by pair. Both traces begin right after the level command, so a ghost
  // that started late would drift beyond the 0.8 allowed.
  EXPECT_THAT(replayed, testing::Pointwise(testing::FloatNear(0.8f), driven));

  // Standing at the start is no record, and leaves the ghost alone.
  const auto best = GhostManager::Instance->Load("Level0_NewRecord_v2");
  Crash();
  EXPECT_EQ(GhostManager::Instance->Load("Level0_NewRecord_v2"), best);
}

TEST_F(RaceTest, ARecordThatRoundsUpStillKeepsItsGhost) {
  game.Do("adventure 0");
  game.Wait(1);
  CarController::Instance->Freeze();
  // 50.7 is stored as 51. A ghost kept only if the distance exceeds the stored best would be lost
  // here, as 50.7 is less than 51. The freeze before it keeps the car where it is put.
  CarController::Instance->Owner().SetPosition({50.7f, 60});
  Crash();
  EXPECT_EQ(Prefs::GetInt("BestDistance0"), 51);
  EXPECT_TRUE(GhostManager::Instance->RecordExists("Level0_NewRecord_v2"));
}

TEST_F(RaceTest, TheChestPaysOnceAndTheVideoFlagDoublesItsCoins) {
  // A best of 900 makes this crash at the start no record, so the chest pays the "Fail" amount.
  Prefs::SetInt("BestDistance0", 900);
  game.Do("adventure 0");
  GameManager::WatchedDoubleCoinVideo = true;
  Crash();
  // Read after the crash, so that only the chest counts. The second press must add nothing: the
  // flag gives twice the amount, and paying twice would give four times.
  const int before = MoneyHandler::Coins();
  game_over_GUI::Instance->OpenChestButton();
  game_over_GUI::Instance->OpenChestButton();
  EXPECT_EQ(MoneyHandler::Coins() - before, 2 * MoneyHandler::GetEffect("Fail")->coinAmount);
}

TEST_F(RaceTest, ThreeStarsLeaveNoFinish) {
  Prefs::SetInt("level_stars0", 3);
  game.Do("adventure 0");
  CarController::Instance->Freeze();
  // Far past any finish, so distance cannot be the reason that the conditions are not met.
  CarController::Instance->Owner().SetPosition({1e5f, 0});
  EXPECT_EQ(GameManager::Instance->StarsByDistance(), 3);
  EXPECT_FALSE(GameManager::Instance->FinishConditionsMet(*CarController::Instance));
}

// Behind the pause nothing moves, so that the window can keep showing the same frame: not the camera, not a coin.
TEST_F(RaceTest, APausedRaceStandsStill) {
  game.Do("adventure 0");
  game.Do("drive for 3");
  Time::SetScale(0);
  // Lets the frame in progress settle after the scale is set to 0, before the positions are noted.
  game.RunFrames(3);
  const engine::Ref<engine::Object> camera = engine::Object::FindWithTag("MainCamera");
  const engine::Ref<engine::Object> coin = engine::Object::Find("Picture");
  ASSERT_TRUE(camera && coin);
  // Compared for exact equality later, since even a tiny drift would change the picture.
  const engine::Vec2 cameraAt = camera->Position(), coinAt = coin->Position();
  game.Wait(1);
  EXPECT_EQ(camera->Position(), cameraAt);
  EXPECT_EQ(coin->Position(), coinAt);
  // The scale is static, so it is put back for whatever runs next.
  Time::SetScale(1);
}

// The first drive points to the gas over the car, as long as it stands at the start.
TEST_F(RaceTest, TheFirstDriveShowsTheGasUntilTheCarMovesOff) {
  game.Do("adventure 1000");
  const engine::Ref<engine::Object> hint = engine::Object::Find("GasHint");
  ASSERT_TRUE(hint);
  game.Wait(3);
  EXPECT_TRUE(hint->IsActiveInTree());
  EXPECT_LT((hint->Position() - CarController::Instance->Position()).Length(), 0.05f);

  CarController::Instance->Acceleration();
  game.Wait(2);
  EXPECT_FALSE(hint->IsActive());
  CarController::Instance->ReleaseGas();
  game.Wait(1);
  // Letting go of the gas must not bring the hint back once the car has moved off.
  EXPECT_FALSE(hint->IsActive());
}

TEST_F(RaceTest, TheContinuePopupHoldsTimeAndSettlesOnce) {
  game.Do("adventure 0");
  int continued = 0, closed = 0;
  // Both callbacks count into the test's variables, so the totals run on over the two popups
  // offered below.
  const auto offer = [&] {
    const auto popup = ContinuePopup::ShowPopup(ContinuePopup::ContinueMethod::RestartVideo);
    popup->OnContinue = [&] { ++continued; };
    popup->OnClose = [&] { ++closed; };
    return popup;
  };

  const auto declined = offer();
  // Other code may ask for a running clock while the popup is open. The scale stays 0 until the
  // popup has closed and is 1 from then on.
  Time::SetScale(1);
  EXPECT_EQ(Time::Scale(), 0);
  declined->Close();
  // Late callbacks of a video must not settle a popup that is already closed; otherwise continued
  // would become 1.
  declined->VideoClosed();
  declined->VideoRewarded(1);
  EXPECT_EQ(std::pair(continued, closed), std::pair(0, 1));
  EXPECT_EQ(Time::Scale(), 1);

  game.Wait(5);
  offer();
  game.Do("tap \"RESTART\"");
  game.Do("video skip");
  game.Wait(2);
  // A skipped video settles nothing: the popup stays, time stays held, and the player can try
  // again.
  EXPECT_TRUE(ContinuePopup::IsShowing());
  EXPECT_EQ(Time::Scale(), 0);
  game.Wait(15);
  game.Do("tap \"RESTART\"");
  game.Do("video watch");
  game.Wait(2);
  // The closed count of 1 comes from the first popup; the second one added only its continue.
  EXPECT_EQ(std::pair(continued, closed), std::pair(1, 1));
  EXPECT_EQ(Time::Scale(), 1);
}

TEST_F(RaceTest, AModeShowsItsOwnPanelAndInACareerItsTutorialOnce) {
  // A descriptor whose mode the test can switch. The type is written as ::GameMode because the
  // method of the same name hides it inside the struct.
  struct AnyMode : GameModeDescriptor {
    ::GameMode GameMode() const override { return mode; }
    int OpponentCount() const override { return 0; }
    bool OnlineRequired() const override { return false; }
    ::GameMode mode{};
  };
  // Static, because its address is handed to GameManager and has to stay valid after the test body
  // ends.
  static AnyMode descriptor;
  const auto race = [&](GameMode mode, GameModeOverlay overlay) {
    descriptor.mode = mode;
    GameManager::ChangeRaceMode(&descriptor, GameManager::ActiveManager(), overlay);
    GameManager::Instance->RestartLevel();
    game.Wait(1);
    // Both panels are told to show in each mode, so that only the panel of the running mode may
    // really appear.
    play_GUI::Instance->TimeTrialPanel().Show();
    play_GUI::Instance->TimeTrialPanel().SetTargetTime(2, "00:41:27");
    play_GUI::Instance->LastManStandingPanel().Show(3);
    play_GUI::Instance->LastManStandingPanel().ReachFlag(0, 4);
    game.RunFrames();
    return play_GUI::IsShowingTutorial();
  };
  game.Do("adventure 0");
  EXPECT_FALSE(race(GameMode::DeferredRace, GameModeOverlay::TryVehicle));
  EXPECT_FALSE(race(GameMode::LastManStanding, GameModeOverlay::None));
  game.Do("expect no \"00:41:27\"");
  // The first career race of a mode shows the tutorial, and the same call after OK does not.
  // DeferredRace still shows its own at the end, because the earlier TryVehicle race did not use
  // it up.
  EXPECT_TRUE(race(GameMode::TimeTrial, GameModeOverlay::Career));
  game.Do("tap \"OK\"");
  EXPECT_FALSE(play_GUI::IsShowingTutorial());
  EXPECT_FALSE(race(GameMode::TimeTrial, GameModeOverlay::Career));
  game.Do("expect \"00:41:27\"");
  EXPECT_TRUE(race(GameMode::DeferredRace, GameModeOverlay::None));
}

TEST_F(RaceTest, RetriesLeaveNothingBehindOnTheOverlay) {
  game.Do("adventure 0");
  std::vector<int> counts;
  for (int attempt = 0; attempt < 3; ++attempt) {
    game.Wait(11);
    game.Do("key Escape");
    game.Do("tap \"RETRY\"");
    game.Wait(3);
    // Counts children and components together, so that a leftover of either kind changes the sum.
    counts.push_back(share_GUI::Root()->ChildCount() + engine::Count(share_GUI::Root()->AllComponents()));
  }
  // The first count is taken after a retry, so whatever is created only once is already part of it
  // and growth per retry alone fails.
  EXPECT_THAT(counts, testing::Each(counts.front()));
}

}  // namespace
