/*
 * Checks how races are scored and what is remembered of them, without driving one. Racer objects
 * with hand-set positions and times go through the ranking and the flag course. The other tests
 * deal paints until none are left and store results one after another, so there each expectation
 * depends on the calls before it.
 */
#include "economy/skins/customization.h"
#include "engine/core/paths.h"
#include "engine/storage/files.h"
#include "modes/last_man_standing/last_man_standing_manager.h"
#include "modes/time_trial/time_trial_manager.h"
#include "race/player.h"
#include "support/test_game.h"

namespace {

using testing::ElementsAre;

struct Racer : Player {
  explicit Racer(std::string name, bool finished = false, float time = 0)
      : name(std::move(name)), finished(finished), time(time) {}

  std::string DisplayName() const override { return name; }
  engine::Vec2 Position() const override { return {x, 0}; }
  bool IsLocalPlayer() const override { return name == "me"; }
  bool ReachedFinishLine() const override { return finished; }
  float RecordingTime() const override { return time; }
  void ShowName(const std::string&) override {}

  std::string name;
  bool finished;
  float time;
  float x = 0;
};

TEST(Places, FinishersGoByTimeAndTheOthersByHowLongTheyLasted) {
  const Racer me("me", true, 50), brief("brief", false, 30), tied("tied", true, 50), lasting("lasting", false, 40),
      quick("quick", true, 49);
  // Finishers come first by time: 49, 50, 50. The other two follow with the longer run ahead, 40
  // before 30, although both times are below those of the finishers. On the tie, me stays ahead of
  // tied.
  EXPECT_THAT(RivalRaceManager::Rank({&me, &brief, &tied, &lasting, &quick}),
              ElementsAre(&quick, &me, &tied, &lasting, &brief));
}

// Each letter moves that racer (m is the player) on to its next flag.
std::string ScoreOf(int flagCount, std::string_view moves) {
  // The course gets pointers into this map, so the map is declared first and outlives it.
  std::map<char, Racer> racers{{'m', Racer("me")}, {'a', Racer("a")}, {'b', Racer("b")}};
  std::vector<float> flags;
  // Flags stand at 1, 2, 3 and so on, and a move adds 1 to x, so one letter is exactly one flag.
  // Advance runs after each letter to keep the arrivals in order.
  for (int i = 1; i <= flagCount; ++i) flags.push_back(static_cast<float>(i));
  FlagCourse course(flags, {&racers.at('m'), &racers.at('a'), &racers.at('b')});
  for (const char move : moves) {
    ++racers.at(move).x;
    course.Advance(0);
  }
  std::string table;
  for (const auto& row : course.Close(0)) {
    table += engine::Format("{}:{}{} ", row.Player->DisplayName(), row.Points, row.Finished ? "" : " DNF");
  }
  return table;
}

TEST(FlagCourse, ScoresArrivalsAndSendsTheOpponentsThroughTheRest) {
  // The expected points fit places added up over the flags, with the last flag doubled and the
  // lowest total best. Here m is 1st, 3rd, 2nd and 1st: 1 + 3 + 2 + 2 = 8. The course itself sends
  // a and b through the fourth flag.
  EXPECT_EQ(ScoreOf(4, "mababmambm"), "me:8 a:8 b:14 ");
  EXPECT_EQ(ScoreOf(1, "bm"), "b:2 me:4 a:6 ");
  // The leader who crashes is last, and real arrivals come before forced ones.
  EXPECT_EQ(ScoreOf(4, "mbbb"), "b:8 a:9 me:1 DNF ");
}

TEST(PaintPools, NoPaintIsDealtTwiceOrTakenFromThePlayer) {
  const EmptyGame game;
  PaintPools pools({}, 0, 0);
  std::vector<int> dealt;
  while (const std::optional<int> paint = pools.Deal(0, engine::Count(dealt))) dealt.push_back(*paint);
  EXPECT_THAT(Customization::GetPaints(0, true), testing::Contains(dealt.at(0)));
  std::vector<int> others;
  // Paint 0 is the player's, so the list starts at 1. The match below requires each of the others
  // exactly once, in whatever order.
  for (int paint = 1; paint < engine::Count(Customization::Cars()[0].bodies); ++paint) others.push_back(paint);
  EXPECT_THAT(dealt, testing::UnorderedElementsAreArray(others));
  EXPECT_EQ(pools.Deal(99, 0), std::nullopt);
}

TEST(BestResults, AFlagRaceKeepsItsBestPlaceAndThenItsBestTime) {
  const EmptyGame game;
  const auto after = [](int place, float time) {
    LastManStandingManager::SetLevelFinishData("Level0_lms", place, time, true);
    const auto best = LastManStandingManager::GetLevelFinishData("Level0_lms").value();
    return std::pair(best.finishPlace, best.runTime);
  };
  EXPECT_EQ(after(2, 60), std::pair(2, 60.0f));
  EXPECT_EQ(after(2, 61), std::pair(2, 60.0f));
  EXPECT_EQ(after(2, 59), std::pair(2, 59.0f));
  EXPECT_EQ(after(3, 40), std::pair(2, 59.0f));
  // Place 0 is the lowest number but must not count as better than second.
  EXPECT_EQ(after(0, 40), std::pair(2, 59.0f));
  // A better place replaces the stored result even with a slower time.
  EXPECT_EQ(after(1, 70), std::pair(1, 70.0f));
}

TEST(BestResults, ADamagedFileIsSetAsideAndStarsAreKeptAgain) {
  EmptyGame game;
  engine::WriteFile(engine::Paths::Data() / "TimeTrial.dat", "rubbish");
  EXPECT_EQ(TimeTrialManager::GetLevelStars("Level0-0"), 0);
  EXPECT_TRUE(game.ExpectError("Time trial can not be loaded! "));
  EXPECT_TRUE(engine::FileExists(engine::Paths::Data() / "TimeTrial.dat.damaged"));

  for (const int stars : {3, 1}) TimeTrialManager::SetLevelStars("Level0-0", stars);
  TimeTrialManager::SaveTimeTrialData();
  // Dropping the data in memory makes the next read come from the file, which must hold the 3 and
  // not the later 1.
  TimeTrialManager::Data.reset();
  EXPECT_EQ(TimeTrialManager::GetLevelStars("Level0-0"), 3);
}

}  // namespace
