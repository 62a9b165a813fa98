/*
 * Drives the Time Trial and flag race lists through the running game: a test stores progress,
 * opens a page with Show and reads the tiles under Canvas by their paths. The fixture gives each
 * test the same named player of level 30, already waiting at Home. Picking a track goes through
 * SelectLevel of the page's screen, and the outcome is read back from the static selection in
 * GameManager. The last test closes the loop by driving a trial and waiting for its time to come
 * back from the server.
 */
#include "engine/storage/prefs.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "modes/last_man_standing/last_man_standing_manager.h"
#include "modes/last_man_standing/last_man_standing_screen.h"
#include "modes/time_trial/time_trial_manager.h"
#include "modes/time_trial/time_trial_screen.h"
#include "race/game_manager.h"
#include "server/api.h"
#include "shell/home/menu_scroll_manager.h"
#include "support/test_game.h"

namespace {

using engine::Prefs;

class TrackListsTest : public testing::Test {
 protected:
  // The game member is already built when this body runs, so the preferences are in place before
  // the waits below run the first frames.
  TrackListsTest() {
    for (const auto key :
         {"PolicyAccepted", "tutorial show", "is_first_bonus aa", "UpgradeTutorialPanelShown", "BoughtLevel4"})
      Prefs::SetInt(key, 1);
    Prefs::SetString("UserName", "Ana");
    Prefs::SetInt("PlayerLevel", 30);
    game.WaitForScene("Home");
    game.Wait(1);
  }
  // Shows one side of a page: its own content, or its track list.
  void Show(MenuPanelID page, const char* tab) {
    MenuScrollManager::Instance->ActivatePanel(page);
    game.Wait(1);
    game.Do(engine::Format("tap {}", tab));
    game.RunFrames(2);
  }
  // The path is relative to Canvas and must lead to an object that has a Text, because the chain
  // is dereferenced at once.
  std::string TextOf(const std::string& path) {
    return engine::Object::Find("Canvas")->FindChild(path)->Get<engine::Text>()->GetText();
  }
  bool Shown(const std::string& path) { return engine::Object::Find("Canvas")->FindChild(path)->IsActiveInTree(); }

  TestGame game;
};

TEST_F(TrackListsTest, TimeTrialTilesShowStoredStarsAndStartTheirSection) {
  // The key holds level and section: "Level0-1" fills Row0, Track1, while Track0 of the same row
  // stays without stars.
  TimeTrialManager::SetLevelStars("Level0-1", 2);
  Show(MenuPanelID::TimeSprint, "TracksTab");
  const std::string list =
      "Panel/LevelSelector/Pages/TimeSprintPage/TimeSprintSides/TrackList/TimeTrials/Tracks/"
      "Viewport/Content/";
  EXPECT_EQ(TextOf(list + "Row0/Tracks/Track1/Unlocked/Time"), "DNF") << "no run on the server";
  EXPECT_TRUE(Shown(list + "Row0/Tracks/Track1/Unlocked/Stars"));
  EXPECT_FALSE(Shown(list + "Row0/Tracks/Track0/Unlocked/Stars")) << "no stars, no row of them";
  // Unlocking does not follow the order of the list: row 2 is locked while row 4 is open, the
  // level whose BoughtLevel4 the fixture has set.
  EXPECT_TRUE(Shown(list + "Row2/Tracks/Track0/Locked"));
  EXPECT_TRUE(Shown(list + "Row4/Tracks/Track2/Unlocked"));

  TimeTrialScreen::Instance->SelectLevel(4, 2);
  const auto chosen = GameManager::ActiveManager();
  EXPECT_EQ(chosen->Section(), 2);
  EXPECT_EQ(GameManager::SelectedLevel(), 4);
  EXPECT_EQ(GameManager::SelectedDifficulty, "normal");
  EXPECT_EQ(GameManager::ActiveOverlay(), GameModeOverlay::None);
  game.Do("wait \"START\"");

  game.Do("key Escape");
  Show(MenuPanelID::TimeSprint, "TracksTab");
  TimeTrialScreen::Instance->SelectLevel(0, 1);
  EXPECT_EQ(GameManager::ActiveManager(), chosen) << "one manager serves every track of the list";
}

TEST_F(TrackListsTest, FlagRaceCardsStarTheTopThreePlacesAndReopenAtTheTop) {
  // Stars are counted down from the place, so place 2 earns two and place 4 none. The 75.3 seconds
  // read 01:15:30: one minute, 15 seconds, 30 hundredths.
  LastManStandingManager::SetLevelFinishData("Level0_lms", 2, 75.3f, true);
  LastManStandingManager::SetLevelFinishData("Level4_lms", 4, 80, true);
  Show(MenuPanelID::Challenge, "TracksTab");
  const std::string list = "Panel/LevelSelector/Pages/ChallengePage/ChallengeSides/TrackList/FlagRaces/Tracks";
  const auto stars = [&](int map) {
    int earned = 0;
    for (int i = 1; i <= 3; ++i)
      earned += Shown(engine::Format("{}/Viewport/Content/Flags{}/Unlocked/Earned/Star{}", list, map, i));
    return earned;
  };
  EXPECT_EQ(stars(0), 2);
  EXPECT_EQ(TextOf(list + "/Viewport/Content/Flags0/Unlocked/Best/Value"), "01:15:30");
  EXPECT_EQ(stars(4), 0) << "fourth place";
  EXPECT_TRUE(Shown(list + "/Viewport/Content/Flags1/Locked"));

  engine::ScrollView& scroll = *engine::Object::Find("Canvas")->FindChild(list)->Get<engine::ScrollView>();
  // Position 0 is the bottom and 1 the top, so the list has to move before reopening it can prove
  // a reset.
  scroll.SetVerticalPosition(0);
  game.RunFrames(2);
  game.Do("tap OwnTab");
  game.Do("tap TracksTab");
  game.RunFrames(2);
  EXPECT_FLOAT_EQ(scroll.VerticalPosition(), 1);

  LastManStandingScreen::Instance->SelectLevel(0);
  EXPECT_EQ(GameManager::ActiveGameMode(), GameMode::LastManStanding);
  EXPECT_EQ(GameManager::SelectedLevel(), 0);
}

TEST_F(TrackListsTest, AFinishedTrialShowsItsServerTimeAfterTheNextLogin) {
  Show(MenuPanelID::TimeSprint, "TracksTab");
  TimeTrialScreen::Instance->SelectLevel(0, 0);
  game.Do("tap \"START\"");
  game.Do("wait \"GO!\"");
  game.Do("drive");
  game.Do("wait \"NEXT\"");
  game.Do("tap \"NEXT\"");
  game.Do("wait scene Home");
  // Reaching Home is not enough: the tile takes its time from the server's runs, which arrive with
  // the login.
  game.WaitUntil([] { return API::Instance->Runtimes().contains("Level0-0"); }, "the next login");
  Show(MenuPanelID::TimeSprint, "TracksTab");
  const API::RuntimeObject& run = API::Instance->Runtimes().at("Level0-0");
  ASSERT_TRUE(run.finished);
  // The expected text is made from the server's run, so the test does not depend on how long the
  // drive took.
  EXPECT_EQ(TextOf("Panel/LevelSelector/Pages/TimeSprintPage/TimeSprintSides/TrackList/TimeTrials/Tracks/Viewport/"
                   "Content/Row0/Tracks/Track0/Unlocked/Time"),
            GameModeManager::FormatTimeMSF(run.runtime));
  EXPECT_GT(TimeTrialManager::GetLevelStars("Level0-0"), 0);
}

}  // namespace
