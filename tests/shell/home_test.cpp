/*
 * Plays the Home screen in a running game and checks what the player would find there: the page in
 * front, the texts shown, the wallet and the log. A test first plants the preferences, files or
 * statics that the start should meet, then calls Launch, which brings the game to Home. From there
 * it sends scripted steps or calls the managers directly, and reads the result from their
 * singletons after a wait. Whatever is planted after Launch is seen only by a later return to
 * Home, which ReturnWithXP brings about.
 */
#include "economy/wallet/money_handler.h"
#include "economy/xp/xp_level_display.h"
#include "engine/core/paths.h"
#include "engine/storage/files.h"
#include "engine/storage/prefs.h"
#include "race/game_manager.h"
#include "race/ghost/ghost_data.h"
#include "shell/home/home_manager.h"
#include "shell/home/menu_scroll_manager.h"
#include "shell/map_list/map_button.h"
#include "shell/map_list/map_data.h"
#include "support/test_game.h"
#include "vehicle/boosters/booster.h"

namespace {

using engine::Prefs;

class HomeTest : public testing::Test {
 protected:
  // The level decides how many pages the menu opens: the tests find one page at level 1 and a stop
  // at page 3 at level 2. The flags and the name go in before Home is awaited, so that the start
  // already finds them.
  void Launch(int level) {
    for (const auto key : {"PolicyAccepted", "tutorial show", "is_first_bonus aa", "UpgradeTutorialPanelShown"})
      Prefs::SetInt(key, 1);
    Prefs::SetString("UserName", "Ana");
    Prefs::SetInt("PlayerLevel", level);
    game.WaitForScene("Home");
    game.Wait(1);
  }
  void ReturnWithXP(int experience) { game.Do(engine::Format("xp {}", experience)); }
  // The second of waiting lets the page move end, so that the index read is where the menu came to
  // rest.
  int PageAfter(const std::string& step) {
    game.Do(step);
    game.Wait(1);
    return MenuScrollManager::Instance->ActivePanelIndex();
  }

  TestGame game;
};

TEST_F(HomeTest, FlicksTurnOnePageAndStopAtLockedOnes) {
  Launch(2);
  // Each flick covers 400 units in 0.1 seconds. The slow drag further down goes further, 576
  // units, but takes 6 seconds, so it is speed and not distance that keeps it from turning the
  // page.
  const auto left = "drag 1300 200 900 200 0.1", right = "drag 600 200 1000 200 0.1";
  EXPECT_EQ(PageAfter(left), 2);
  EXPECT_EQ(PageAfter(left), 3);
  EXPECT_EQ(PageAfter(left), 3);
  EXPECT_EQ(PageAfter("drag 900 200 1300 600 0.1"), 3) << "a diagonal counts as vertical";
  EXPECT_EQ(PageAfter(right), 2);
  EXPECT_EQ(PageAfter("drag 1300 200 724 200 6"), 2) << "too slow for a flick";
  game.Do("tap \"SETTINGS\"");
  EXPECT_EQ(PageAfter(right), 2) << "behind a popup";
}

TEST_F(HomeTest, ANewPlayerHasOnlyTheCareer) {
  Launch(1);
  EXPECT_EQ(PageAfter("drag 600 200 1400 200 0.1"), 1);
  EXPECT_EQ(PageAfter("drag 1400 200 600 200 0.1"), 1);
  game.Do("expect \"LEVEL 6\"");
}

TEST_F(HomeTest, AMoveThatAnotherPanelInterruptsEndsOnItsPage) {
  Launch(6);
  // Five frames leave the move to Quick Tour unfinished when the garage opens over it. Closing the
  // garage must still end on page 4 with the menu free again; a move left hanging would keep
  // IsBusy true.
  MenuScrollManager::Instance->ActivatePanel(MenuPanelID::QuickTour);
  game.RunFrames(5);
  HomeManager::Instance->OpenGarage(false);
  EXPECT_EQ(PageAfter("key Escape"), 4);
  EXPECT_FALSE(MenuScrollManager::Instance->IsBusy());
}

TEST_F(HomeTest, TheXPBarLocksTheMenuAndNeverPassesTheLastLevel) {
  Launch(100);
  ReturnWithXP(9000);
  game.Wait(1);
  ASSERT_TRUE(XPLevelDisplay::isShowingProgress);
  const auto before = HomeManager::Instance->CurrentPanel();
  // The garage is asked for while the bar is still filling, and the request must be dropped rather
  // than kept for later.
  HomeManager::Instance->OpenGarage(false);
  EXPECT_EQ(HomeManager::Instance->CurrentPanel(), before);
  game.Do("expect no \"SETTINGS\"");
  // Looking every 0.1 seconds for 2.7 seconds catches a label that shows only in passing, which
  // one look at the end would miss.
  for (int i = 0; i < 27; ++i) {
    game.Wait(0.1);
    game.Do("expect no \"LEVEL 101\"");
  }
  EXPECT_FALSE(XPLevelDisplay::isShowingProgress);
}

TEST_F(HomeTest, ASkippedVideoKeepsTheOfferAndDecliningLosesTheCoins) {
  Launch(2);
  // The second tap on NO THANKS works only if the offer is still up after the skipped video. Both
  // sums are then zero: the declined coins are neither paid out nor left waiting to be claimed.
  ReturnWithXP(MoneyHandler::GetNextLevelExperience());
  for (const auto step :
       {"wait \"NO THANKS\"", "tap \"COLLECT\"", "video skip", "tap \"NO THANKS\"", "wait \"CAR UNLOCKED\""}) {
    game.Do(step);
  }
  EXPECT_EQ(MoneyHandler::Coins(), 0);
  EXPECT_EQ(MoneyHandler::UnclaimedLevelUpCoins(), 0);
}

TEST_F(HomeTest, MigrationsRunOnce) {
  const auto nitro = engine::Assets::Load<Brenwick::Boosters::Booster>("Boosters/Nitro Booster");
  nitro->SetAmount(5);
  // The 3 under the old key join the 5 already held, which makes 8. The return to Home passes the
  // version check again, and a second migration would show as a larger amount.
  Prefs::SetInt("NO2_amount_444", 3);
  Prefs::SetInt("BundleID", 400);
  Launch(1);
  EXPECT_TRUE(game.HasLogged("BUILD HANDLE: Updating to 426"));
  ReturnWithXP(0);
  EXPECT_TRUE(game.HasLogged("BUILD HANDLE: version 426 to 426"));
  EXPECT_EQ(nitro->Amount(), 8);
}

TEST_F(HomeTest, OnlyAListedMapIsAnnouncedAsEndless) {
  // No map in the list has index 1000, so the start must clear the request to -1 without a popup.
  // Raising level 1 from two stars to three then brings the real announcement on the next return.
  map_data::UnlimitedPopupLevelIndex = 1000;
  Launch(2);
  EXPECT_EQ(map_data::UnlimitedPopupLevelIndex, -1);
  game.Do("expect no \"ENDLESS ROAD\"");
  GameManager::SetLevelStars(1, 2);
  GameManager::SetLevelStars(1, 3);
  ReturnWithXP(0);
  game.Do("wait \"ENDLESS ROAD\"");
}

TEST_F(HomeTest, ADamagedBestRunLeavesTheListWhole) {
  // Both files must be there before the start. The first is no recording at all and the second is
  // a whole one, so an error on the first map that ended the loading early would show on the
  // second.
  engine::WriteFile(engine::Paths::Data() / "Level0_NewRecord_v2.bz2", "not a recording");
  engine::WriteFile(engine::Paths::Data() / "Level1_NewRecord_v2.bz2",
                    GhostData("Ana", 1, 3, 0, 0, 20, {}).ToWrapped());
  Launch(2);
  EXPECT_TRUE(game.ExpectError("A recording cannot be read"));
  game.Do("tap \"ADVENTURE\"");
  game.Do("wait \"Best: 0m\"");
  game.Do("wait \"Sunbake Dunes\"");
  // The damaged run shows no car, and the maps after it still show their best ones.
  const auto& maps = map_data::Instance->list_data;
  // An assertion and not an expectation, since the lines below index the first two maps.
  ASSERT_GE(maps.size(), 2u);
  EXPECT_EQ(maps[0].button->CarParent()->ChildCount(), 0);
  EXPECT_EQ(maps[1].button->CarParent()->ChildCount(), 1);
}

}  // namespace
