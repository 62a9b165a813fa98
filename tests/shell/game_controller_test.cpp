/*
 * Checks how days of play are counted and how the server's time runs on, by shifting the clock and
 * switching the network and the focus.
 */
#include "shell/game_controller.h"

#include "support/test_game.h"

namespace {

using engine::Date;
using engine::Duration;

TEST(GameControllerTest, CountsEachNewDayOnce) {
  TestGame game({.start = Date(2026, 12, 30, 10, 0, 0, Date::Kind::Utc)});
  // Shifts add up: +5h and +12h lead from 10:00 to 03:00 on the next day. Nine days at once count
  // as one, and going back counts nothing.
  const std::pair<const char*, int> days[] = {{"+0h", 0}, {"+5h", 0}, {"+12h", 1}, {"+1d", 2}, {"+9d", 3}, {"-2d", 3}};
  for (const auto& [shift, expected] : days) {
    game.Do(std::string("clock ") + shift);
    game.Wait(21);
    EXPECT_EQ(game_controller::DaysPlayed(), expected) << shift;
  }
}

TEST(GameControllerTest, AnOlderInstallCountsTheDaysSinceItsFirstStart) {
  TestGame game;
  game_controller::SetFirstStartDate(Date::Now() - Duration::FromDays(10.9));
  game.Wait(2);
  EXPECT_EQ(game_controller::DaysPlayed(), 10);
}

TEST(GameControllerTest, TheClockStandsAfterAFocusChangeUntilTheNextReply) {
  TestGame game;
  game.WaitUntil([] { return game_controller::TimeInitialized; }, "the server's time");
  const Date told = game_controller::ServerTime();
  game.Wait(2.7);
  EXPECT_EQ(game_controller::ServerTime() - told, Duration::FromSeconds(2));

  game.Do("network off");
  game.Do("focus off");
  game.Wait(0.8);
  EXPECT_FALSE(game_controller::TimeInitialized);
  // The time stays at the last whole second although 0.8 s more have passed. A failed reply is
  // enough to initialize it again.
  EXPECT_EQ(game_controller::ServerTime() - told, Duration::FromSeconds(2));
  game.Wait(1);
  EXPECT_TRUE(game_controller::TimeInitialized);
  EXPECT_TRUE(game.ExpectError("The network is unreachable"));
}

}  // namespace
