/*
 * Checks that cheats take effect in a debug session and stay off otherwise, both from the same
 * settings.
 */
#include "shell/debug/cheat_controller.h"

#include "economy/wallet/money_handler.h"
#include "support/test_game.h"

namespace {

constexpr auto kCheats = "CheatController: {engineUpgrade: 30, serverTimeOffset: {years: 1, days: 2, hours: 40}}";

TEST(CheatController, DoesNothingForAPlayer) {
  EmptyGame game;
  Spawn(kCheats);
  EXPECT_FALSE(CheatController::InfiniteFuel || CheatController::UnlockVehicles || CheatController::UnlockLevels);
  EXPECT_EQ(CheatController::EngineUpgrade, 0);
  EXPECT_EQ(MoneyHandler::Coins(), 0);
}

TEST(CheatController, AppliesItsSettingsWhenDebugging) {
  TestGame game({.scene = "", .debug = true});
  MoneyHandler::SetCoins(1999999);
  MoneyHandler::SetGolds(300);
  Spawn(kCheats);
  EXPECT_TRUE(CheatController::InfiniteFuel);
  // Settings above the range are clamped: 30 becomes 19, and 40 hours become 23, so the offset is
  // 365 + 2 days and 23 hours. Coins rise to 5,000,000 while golds stay.
  EXPECT_EQ(CheatController::EngineUpgrade, 19);
  EXPECT_EQ(CheatController::ServerTimeOffset, engine::Duration::Parse("367d23h"));
  EXPECT_EQ(MoneyHandler::Coins(), 5000000);
  EXPECT_EQ(MoneyHandler::Golds(), 300);
}

}  // namespace
