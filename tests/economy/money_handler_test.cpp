/*
 * Checks how experience turns into levels and unclaimed coins, how balances change and tell their
 * listeners, and how amounts are formatted and rounded. Level-up coins are first booked apart and
 * reach the balance only when claimed.
 */
#include "economy/wallet/money_handler.h"

#include "engine/storage/prefs.h"
#include "support/test_game.h"

namespace {

using engine::Prefs;
using testing::ElementsAre;

constexpr int kMost = std::numeric_limits<int>::max();

TEST(MoneyHandler, ExperienceCrossesTheLevelsThatItPaysFor) {
  EmptyGame game;
  // From level 1, 700 XP pays for three levels at 200 each and leaves 100, booking 3 x 3000 coins.
  // From 31, 13300 XP pays for two at 4500 and leaves 4300, booking 2 x 5000. Level 100 is the top
  // and keeps its surplus, and a level below 1 is lifted to 1.
  const struct {
    int level, total, levelAfter, left, booked;
  } cases[] = {
      {1, 199, 1, 199, 0},       {1, 200, 2, 0, 3000},        {1, 700, 4, 100, 9000}, {31, 13300, 33, 4300, 10000},
      {99, 4510, 100, 10, 5000}, {100, kMost, 100, kMost, 0}, {-7, 0, 1, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(engine::Format("level {} with {} XP", c.level, c.total));
    Prefs::SetInt("PlayerLevel", c.level);
    Prefs::SetInt("UnclaimedCoins", 5);
    MoneyHandler::SetExperience(c.total);
    EXPECT_EQ(MoneyHandler::XPLevel(), c.levelAfter);
    EXPECT_EQ(Prefs::GetInt("Experience"), c.left);
    EXPECT_EQ(MoneyHandler::UnclaimedLevelUpCoins(), c.booked + 5);
    EXPECT_EQ(MoneyHandler::Coins(), 0);
  }
}

TEST(MoneyHandler, TellsOfRealChangesOnlyOnceTheyAreStored) {
  EmptyGame game;
  std::vector<std::string> notices;
  // Ignores its argument and reads the preference, which shows that the new balance is stored
  // before listeners are told.
  MoneyHandler::OnGoldsChanged.Add([&](int) { notices.push_back(engine::Format("{} bars", Prefs::GetInt("Bars"))); });
  MoneyHandler::OnCoinsChanged.Add([&](int coins) { notices.push_back(engine::Format("{} coins", coins)); });
  MoneyHandler::OnXPChanged.Add([&](int xp) { notices.push_back(engine::Format("{} XP", xp)); });

  MoneyHandler::AddMoney(*MoneyHandler::GetEffect("QuickTour1"));
  MoneyHandler::AddMoney(0, 0, 0);
  MoneyHandler::AddMoney(MoneyHandler::MoneyType::None, 10);
  MoneyHandler::AddMoney(MoneyHandler::MoneyType::Experience, 100);
  MoneyHandler::ClaimLevelUpCoins();
  MoneyHandler::ClaimLevelUpCoins();
  MoneyHandler::AddMoney(0, kMost, 0);
  // The zero amounts, the None type and the second claim add no notice. 150 + 100 XP crosses level
  // 1 at 200 and is told once, as 50. The claimed 3000 makes 9000 coins, and the last grant stops
  // at the largest int instead of wrapping.
  EXPECT_THAT(notices, ElementsAre("1 bars", "6000 coins", "150 XP", "50 XP", "9000 coins", "2147483647 coins"));
  EXPECT_EQ(MoneyHandler::NextLevelProgress(), 0.25f);

  EXPECT_EQ(MoneyHandler::GetEffect("win"), nullptr);
  EXPECT_TRUE(game.ExpectError("win"));
}

TEST(MoneyHandler, FormatsAndRounds) {
  // The smallest int has no positive counterpart, so a formatter that simply negates its input
  // would fail on the last entry.
  const std::map<int, std::string> texts = {{0, "0"},
                                            {999, "999"},
                                            {1000, "1.000"},
                                            {1200000, "1.200.000"},
                                            {-150, "-150"},
                                            {-1500, "-1.500"},
                                            {-kMost - 1, "-2.147.483.648"}};
  for (const auto& [money, text] : texts) EXPECT_EQ(MoneyHandler::FormatMoney(money), text);

  // Halves go to the even ten: 1235 is 123.5 tens and becomes 124, while 1245 is 124.5 tens and
  // becomes 124 too.
  const std::map<float, int> tens = {{14.9f, 10}, {15, 20}, {25, 20}, {45, 40}, {1235, 1240}, {1245, 1240}, {-15, -20}};
  for (const auto& [value, rounded] : tens) EXPECT_EQ(MoneyHandler::RoundTo10(value), rounded) << value;
}

}  // namespace
