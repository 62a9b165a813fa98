/*
 * Plays ghosts inside a running adventure race, built from runs packed the way the server delivers
 * them. Frame and ServerRun make such a run, and CreateGhost unpacks it into a ghost or gives
 * none. The tests cover the interpolation between frames, extreme records, unusable runs, and an
 * opponent that changes its source of answers when the race ends.
 */
#include "race/ghost/ghost.h"

#include "race/ghost/deferred_opponent.h"
#include "race/ghost/ghost_manager.h"
#include "support/test_game.h"
#include "vehicle/car_controller.h"

namespace {

// All states of a frame share one pose, so a test can check the body alone. Fewer than three
// states make an incomplete frame.
GhostFrame Frame(float timestamp, float x, float rotation = 0, size_t states = 3) {
  return {timestamp, {states, GhostFrame::State{{x, 5, 0}, rotation}}};
}

wire::ChampionshipObject ServerRun(std::vector<GhostFrame> frames, int car = 0, int paint = 0) {
  wire::ChampionshipObject run;
  run.data.SetBytes(GhostData("", 0, car, paint, paint, 1, std::move(frames)).ToWrapped());
  return run;
}

class GhostTest : public testing::Test {
 protected:
  // The tests use the instances of GhostManager and CarController, so a race has to be loaded
  // first.
  GhostTest() { game.Do("adventure 0"); }

  TestGame game;
};

TEST_F(GhostTest, WaitsAtItsStartThenTurnsTheShortWay) {
  const auto ghost =
      GhostManager::Instance->CreateGhost(ServerRun({Frame(0, 3000, 350), Frame(1000, 3040, 10)}), false);
  game.Wait(1);
  EXPECT_NEAR(ghost->Body()->Position().x, 3000, 0.01);
  ghost->StartReplay();
  game.Wait(0.64);
  EXPECT_NEAR(ghost->Body()->Position().x, 3020, 1);
  // Halfway from 350 to 10 degrees the short way passes 0, the long way 180. The position at that
  // moment is 3020, the middle of 3000 and 3040.
  EXPECT_NEAR(engine::DeltaAngle(0, ghost->Body()->Rotation()), 0, 1);
}

TEST_F(GhostTest, OddRecordsNeverGiveAnOddPose) {
  // A single frame, equal timestamps, missing states, values that are not finite, and at last a
  // pair whose difference of 6e38 overflows a float.
  const std::vector<GhostFrame> records[] = {
      {Frame(0, 1)},
      {Frame(0, 1), Frame(0, 2), Frame(0, 3)},
      {Frame(0, 1), Frame(100, 2, 0, 1), Frame(200, 3, 0, 0)},
      {Frame(0, 1), Frame(100, NAN), Frame(200, 3, INFINITY)},
      {Frame(NAN, 1), Frame(-INFINITY, 2), Frame(INFINITY, 3)},
      {Frame(0, -3e38f, -3e38f), Frame(300, 3e38f, 3e38f)},
  };
  // Paint 99 is out of range as well, but unlike car 99 below it must not prevent the ghost.
  for (const auto& frames : records) ASSERT_TRUE(GhostManager::Instance->CreateGhost(ServerRun(frames, 0, 99), true));
  for (int frame = 0; frame < 30; ++frame) {
    game.RunFrames();
    for (const auto& ghost : Ghost::ghosts) {
      ASSERT_TRUE(ghost->Body()->Position().IsFinite() && std::isfinite(ghost->Body()->Rotation()));
    }
  }
}

TEST_F(GhostTest, UnusableRunsGiveNoGhost) {
  wire::ChampionshipObject notBase64;
  notBase64.data.data = "%%%";
  for (const auto& run : {wire::ChampionshipObject(), notBase64, ServerRun({}, 99)}) {
    EXPECT_FALSE(GhostManager::Instance->CreateGhost(run, true));
  }
  EXPECT_TRUE(game.ExpectError("Car index out of range: 99"));
  EXPECT_TRUE(game.ExpectError("Base64"));
}

TEST_F(GhostTest, AnOpponentAnswersFromItsGhostAndAfterTheRaceFromItsRecord) {
  // The ghost stands at 9000 from its first frame, past the finish, while the run itself is never
  // marked as finished. The two sources thus give opposite answers.
  wire::ChampionshipObject run = ServerRun({Frame(0, 9000), Frame(9000, 9001)});
  run.user.data.name = "Zoë";
  run.data.runtime = 42;
  const auto opponent = GhostManager::Instance->CreateGhost(run, true)->Owner().Add<DeferredOpponent>();
  opponent->Initialize(run);
  game.Wait(1);
  EXPECT_TRUE(opponent->ReachedFinishLine());
  EXPECT_LT(opponent->RecordingTime(), 2);
  // Far ahead, its name waits at the edge of the screen.
  game.Do("expect \"Zoë\"");

  // The crash ends the race. From here the opponent answers from the run: not finished, with its
  // runtime of 42.
  CarController::Instance->CrashCar();
  EXPECT_FALSE(opponent->ReachedFinishLine());
  EXPECT_EQ(opponent->RecordingTime(), 42);
}

}  // namespace
