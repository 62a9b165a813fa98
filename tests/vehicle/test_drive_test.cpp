/*
 * Lets TestDrive race whole routes and compares outcomes and times, then checks the baked ghosts
 * of rivals against the track they were recorded on. A single TestTrack serves all the drives of a
 * test.
 */
#include "dev/driving/test_drive.h"

#include <gmock/gmock.h>

#include "engine/core/paths.h"
#include "engine/storage/files.h"
#include "engine/storage/json.h"
#include "local_server/rival_index.h"
#include "track/level.h"
#include "track/markers/track_markers.h"

namespace dev {
namespace {

using Outcome = TestDrive::Outcome;

// A sample of what `gravelo-dev drive` shows in full.
TEST(TestDrive, TheFirstCarFinishesTheTutorialAndTheFirstMapsWithoutUpgrades) {
  TestTrack game;
  for (const Route route : {Route{0, Route::Kind::Section, 0}, Route{1, Route::Kind::Section, 1},
                            Route{2, Route::Kind::Section, 2}, Route{Level::kTutorialIndex, Route::Kind::Stars, 1}}) {
    EXPECT_EQ(TestDrive{route}.Run(game).outcome, Outcome::Finished) << route.Name();
  }
}

TEST(TestDrive, EveryCarIsClearlyFasterWithAllUpgrades) {
  TestTrack game;
  for (const int car : TestDrive::Cars()) {
    const TestDrive::Result plain = TestDrive{{.map = 0}, car, 0}.Run(game);
    const TestDrive::Result upgraded = TestDrive{{.map = 0}, car, 19}.Run(game);
    EXPECT_EQ(plain.outcome, Outcome::Finished) << car;
    EXPECT_EQ(upgraded.outcome, Outcome::Finished) << car;
    // A plain run of 40 s has to shrink to less than 34 s.
    EXPECT_LT(upgraded.time, plain.time * 0.85f) << car;
  }
}

TEST(TestDrive, HoldingTheGasIsNotEnough) {
  TestTrack game;
  // With no caution the driver just holds the gas, which on map 4 ends in a crash even at level
  // 10.
  EXPECT_EQ((TestDrive{.route = {.map = 4}, .level = 10, .caution = std::nullopt}.Run(game).outcome), Outcome::Crashed);
}

TEST(Rivals, EveryRaceHasRivalsAndTheyCrossTheLineAtTheirTime) {
  TestTrack game;
  const auto folder = engine::Paths::Baked() / "rivals";
  const auto index = engine::FromJson<local_server::RivalIndex>(engine::ReadFile(folder / "index.json"));
  for (const int map : TestDrive::Maps()) {
    for (const Route& route : Route::Races(map)) {
      const auto isHere = [&](const auto& run) { return run.clean && run.track == route.Name(); };
      // Clean runs are counted, not cars: there must be at least as many as there are cars.
      EXPECT_GE(std::ranges::count_if(index.runs, isHere), engine::Count(TestDrive::Cars())) << route.Name();
    }
  }

  const Route route{3, Route::Kind::Section, 1};
  // Driving the route loads its map, without which the start and end markers below could not be
  // looked up.
  TestDrive{route}.Run(game);
  for (const auto& run : index.runs) {
    if (run.track != route.Name()) continue;
    const GhostData ghost = GhostData::FromWrapped(engine::ReadFile(folder / run.file)).value();
    EXPECT_EQ(ghost.car, run.car);
    EXPECT_NEAR(ghost.frames.front().states.front().position.x, TrackStart::GetByID(1)->Position().x, 0.5);
    const auto isPast = [](const GhostFrame& frame) {
      return frame.states.front().position.x >= TrackEnd::GetByID(1)->Position().x;
    };
    const auto past = std::ranges::find_if(ghost.frames, isPast);
    ASSERT_NE(past, ghost.frames.end());
    // A runtime of 20 stands for 20 * 50 = 1000 clock steps, and the timestamps run 125 ahead of
    // that. The first frame past the line may be up to 180 off.
    EXPECT_NEAR(past->timestamp - 125, run.runtime * 50 * GhostData::kClockStep, 180);
  }
}

}  // namespace
}  // namespace dev
