/*
 * Tests the leaderboard menu against rank replies made up by the fixture, so that both the rows
 * shown and the exact ranges requested can be checked. A test describes a board with Board, opens
 * it, and calls Settle before looking at anything, because the replies arrive later. Answer notes
 * each range it serves, and Requests hands the notes over, which tells a page taken from the
 * menu's own records from one that was fetched. Shown gives the first and last rank on the page.
 * The last two tests leave the server aside and look at a single row and at the star counter in
 * the top bar.
 */
#include "shell/ranking/career_ranking_menu.h"

#include <mutex>

#include "engine/storage/json.h"
#include "engine/storage/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "local_server/local_server.h"
#include "modes/career/career_screen.h"
#include "server/user_manager.h"
#include "server/wire_records.h"
#include "shell/home/home_manager.h"
#include "shell/home/menu_scroll_manager.h"
#include "shell/ranking/career_ranking_row.h"
#include "support/test_game.h"

namespace {

using engine::Prefs;
using local_server::Reply;
using local_server::Request;

// A board of `players` on a server of our own, with the player at `rank` (0: not ranked). Ranks are "u1", "u2", ...
class RankingTest : public testing::Test {
 protected:
  RankingTest() {
    for (const auto key : {"PolicyAccepted", "tutorial show", "is_first_bonus aa", "UpgradeTutorialPanelShown"})
      Prefs::SetInt(key, 1);
    Prefs::SetString("UserName", "Ana");
    Prefs::SetInt("PlayerLevel", 30);
    // The interceptor is in place before Home is awaited, so rank requests made during the start
    // pass through it too.
    game.Server().Intercept([this](const Request& request) { return Answer(request); });
    game.WaitForScene("Home");
    game.WaitUntil([] { return UserManager::IsLoggedIn(); }, "the login");
    game.Wait(1);
  }

  // Changes only what later replies say; records the menu already holds stay as they are. The lock
  // is the one Answer holds while it builds a reply, so a reply never mixes the old total with the
  // new rank.
  void Board(int total, int rank) {
    const std::scoped_lock lock(mutex);
    players = total;
    playerRank = rank;
  }
  // Empties the list as it returns it, so each call gives only the ranges since the last one.
  // Tests also call it for that alone, to drop the requests made by opening a board.
  std::vector<std::string> Requests() {
    const std::scoped_lock lock(mutex);
    return std::exchange(requests, {});
  }
  CareerRankingMenu& Menu() { return *HomeManager::Instance->CareerRankingPanel(); }
  // Opens a sprint's board and waits for its first window.
  void OpenBoard(const std::string& id = "TimeSprint-3-1") {
    HomeManager::Instance->OpenTimeSprintRanking(3, id, {});
    Settle();
  }
  // Not working is not enough on its own, since a menu that has yet to begin is idle too; hence
  // both conditions. The two frames after that let the rows take up the new records.
  void Settle() {
    game.WaitUntil([&] { return CareerRankingMenu::IsInitialized && !Menu().IsWorking(); }, "the board");
    game.RunFrames(2);
  }
  std::pair<int, int> Shown() { return {Menu().ShowingMinRank(), Menu().ShowingMaxRank()}; }

  // GRAVELO_RANKING_SHOT=FILE keeps a picture of the first window of a time board.
  TestGame game{{.display = std::getenv("GRAVELO_RANKING_SHOT") ? engine::Display::Offscreen : engine::Display::None}};
  // While set, rank requests get a 503 and are not noted in the list.
  bool failing = false;

 private:
  std::optional<Reply> Answer(const Request& request) {
    // The weekly challenges ask for their own ranks at every start; the real server answers them.
    if (!request.target.starts_with("/ranks/") || engine::Contains(request.target, "WeeklyChallenge"))
      return std::nullopt;
    const std::scoped_lock lock(mutex);
    if (failing) return Reply{503, R"({"error":"down"})"};
    // The target has the form /ranks/board/from/to, so the range stands in the third and fourth
    // parts.
    const std::vector<std::string> path = engine::Split(request.target.substr(1), '/');
    const int from = *engine::ParseInt(path[2]), to = *engine::ParseInt(path[3]);
    requests.push_back(engine::Format("{} {}", from, to));
    wire::GetLevelRanksResponse board{.rank = playerRank, .total = players};
    // A start below 1 makes both ends offsets from the player's rank. With the player at 30, -94
    // to 49 means ranks -64 to 79, which the loop cuts to 1 to 57 on a board of 57. A player
    // without a rank gets no rows for such a range, only the total.
    const int first = from < 1 ? playerRank + from : from, last = from < 1 ? playerRank + to : to;
    for (int rank = std::max(first, 1); rank <= std::min(last, players) && (from >= 1 || playerRank > 0); ++rank) {
      const bool own = rank == playerRank;
      // The player's row carries the real user id; the others get one made from their rank.
      board.ranks.push_back({.user_id = own ? UserManager::User()->id : engine::Format("u{}", rank),
                             .name = engine::Format("Driver {}", rank),
                             .runtime = 30.0f + rank,
                             .rank = rank,
                             .car = rank % 4});
    }
    return Reply{200, engine::ToJson(board)};
  }

  std::mutex mutex;
  std::vector<std::string> requests;
  int players = 57;
  int playerRank = 30;
};

TEST_F(RankingTest, TheFirstWindowIsThePlayersAndPagesWithinItAskNothing) {
  Board(57, 30);
  OpenBoard();
  EXPECT_THAT(Requests(), testing::ElementsAre("-94 49"));
  // A page has ten rows, and the player's page starts five ranks above their own: 30 - 5 = 25.
  EXPECT_EQ(Shown(), std::pair(25, 34));
  game.Do("expect \"RANK: 30/57\"");
  game.Do("expect \"Level 3\"");
  // Rank 30 has a time of 30 + 30 = 60 seconds.
  game.Do("expect \"01:00:00\"");
  game.Do("expect \"ENGINE\"");
  const auto tint = [&](int row) {
    return Menu().Owner().FindChild(engine::Format("Board/Page/Rows/Row{}", row))->Get<engine::Image>()->GetColor();
  };
  // Rows are numbered from 1, so with rank 25 in Row1, rank 30 is in Row6.
  EXPECT_NE(tint(6), tint(5)) << "rank 30 is the player's own row";
  EXPECT_EQ(tint(7), tint(5));
  if (const char* shot = std::getenv("GRAVELO_RANKING_SHOT")) game.Shot(shot);
  EXPECT_FALSE(Menu().Owner().FindChild("Board/Page/Headings/Stars")->IsActive());

  // The first reply already held the whole board of 57, so neither the jump to 48 nor the page up
  // to 38 needs the server.
  Menu().JumpToBottom();
  game.RunFrames(2);
  EXPECT_EQ(Shown(), std::pair(48, 57));
  Menu().PageUp();
  game.RunFrames(2);
  EXPECT_EQ(Shown(), std::pair(38, 47));
  EXPECT_THAT(Requests(), testing::IsEmpty());
}

TEST_F(RankingTest, TheEndsFetchWhatTheyLack) {
  struct Case {
    int players;
    std::string request;
    std::pair<int, int> shown;
  };
  // The first window brings ranks up to 30 + 49 = 79, so the last page is missing on both boards.
  // The menu asks for 119 ranks ending at the last: 200 - 118 = 82, while 100 - 118 falls below 1
  // and is raised to it.
  for (const Case& c : {Case{200, "82 200", {191, 200}}, Case{100, "1 100", {91, 100}}}) {
    SCOPED_TRACE(c.players);
    Board(c.players, 30);
    OpenBoard(engine::Format("TimeSprint-{}-1", c.players));
    Requests();
    Menu().JumpToBottom();
    Settle();
    EXPECT_THAT(Requests(), testing::ElementsAre(c.request));
    EXPECT_EQ(Shown(), c.shown);
    HomeManager::Instance->Back();
  }
}

TEST_F(RankingTest, PageUpNearTheTopAsksForTheRanksAboveOnly) {
  Board(200, 10);
  OpenBoard();
  EXPECT_EQ(Shown(), std::pair(5, 14));
  Requests();
  // Opening at rank 10 has already loaded ranks 1 to 59, so a page up would ask for nothing.
  // Taking rank 1 out leaves a gap that forces a request, which ends at 5, the first rank on show.
  // The page then stops at 1 instead of going to -5.
  CareerRankingMenu::RemoveRecord(1);
  Menu().PageUp();
  Settle();
  EXPECT_THAT(Requests(), testing::ElementsAre("1 5"));
  EXPECT_EQ(Shown(), std::pair(1, 10));
}

TEST_F(RankingTest, APlayerWithoutARankSeesTheTopAndFewPlayersLeaveRowsEmpty) {
  Board(4, 0);
  OpenBoard();
  // The range around the player comes back empty, so the menu follows it with one from the top.
  EXPECT_THAT(Requests(), testing::ElementsAre("-94 49", "1 119"));
  EXPECT_EQ(Shown(), std::pair(1, 4));
  game.Do("expect \"Driver 4\"");
  game.Do("expect no \"RANK:\"");
  EXPECT_FALSE(Menu().Owner().FindChild("Nav/Me")->Get<engine::Button>()->IsInteractable());
  const auto row = [&](int i) { return Menu().Owner().FindChild(engine::Format("Board/Page/Rows/Row{}", i)); };
  EXPECT_EQ(row(4)->FindChild("Name")->Get<engine::Text>()->GetText(), "Driver 4");
  EXPECT_EQ(row(5)->FindChild("Name")->Get<engine::Text>()->GetText(), "");
}

TEST_F(RankingTest, AFullCacheIsEmptiedBeforeTheNextPage) {
  Board(200, 30);
  OpenBoard();
  // These 1500 extra records fill the cache. Ranks 35 to 44 came with the first window, so the
  // request for them below shows that the old records were really dropped: it runs from 35 to 35 +
  // 118 = 153.
  for (int rank = 1000; rank < 2500; ++rank) CareerRankingMenu::SetRecord({"x", "x", 1, rank});
  Requests();
  Menu().PageDown();
  Settle();
  EXPECT_THAT(Requests(), testing::ElementsAre("35 153"));
  EXPECT_FALSE(CareerRankingMenu::records->contains(1000));
  EXPECT_EQ(Shown(), std::pair(35, 44));
}

TEST_F(RankingTest, ALateReplyBelongsToNoBoard) {
  Board(200, 30);
  OpenBoard("TimeSprint-1-1");
  // No frame passes between the page down, the way back and the opening of the next board. That
  // board must start on its own first window; a page carried over from the old one would show 35
  // to 44.
  Menu().PageDown();
  HomeManager::Instance->Back();
  HomeManager::Instance->OpenRanking("Career", "career-release", {}, RankingType::Career);
  Settle();
  EXPECT_EQ(Shown(), std::pair(25, 34)) << "the old board's page did not land";
  EXPECT_EQ(Menu().Type(), RankingType::Career);
  EXPECT_TRUE(Menu().Owner().FindChild("Board/Page/Headings/Stars")->IsActive());

  // Closed before its first reply, then opened again: it loads afresh.
  HomeManager::Instance->Back();
  HomeManager::Instance->OpenCareerRanking();
  HomeManager::Instance->Back();
  HomeManager::Instance->OpenCareerRanking();
  Settle();
  EXPECT_EQ(Shown(), std::pair(25, 34));
}

TEST_F(RankingTest, WithTheServerGoneTheMenuSaysSoAndStillWorks) {
  failing = true;
  game.ExpectError("GetLevelRanks");
  HomeManager::Instance->OpenRanking("Career", "career-release", {}, RankingType::Career);
  game.Wait(1);
  game.Do("expect \"The leaderboard cannot be reached.\"");
  EXPECT_FALSE(Menu().Owner().FindChild("Nav/Down")->Get<engine::Button>()->IsInteractable());
  // The test does nothing more to the menu after this: it has to ask again by itself within the
  // four seconds.
  failing = false;
  game.Wait(4);
  game.Do("expect no \"The leaderboard cannot be reached.\"");
  game.Do("expect \"Driver 30\"");
  game.Do("tap Back");
  game.Do("wait \"CAREER\"");
}

TEST_F(RankingTest, RowsShowScoresRoundedToEven) {
  // One row is filled again and again, so anything left over from the previous kind of board would
  // show.
  CareerRankingRow& row = *Menu().Owner().FindChild("Board/Page/Rows/Row1")->Get<CareerRankingRow>();
  const auto shown = [&](const char* path) { return row.Owner().FindChild(path)->Get<engine::Text>()->GetText(); };
  // Scores come in negated here and are shown without the sign. 12345.5 lies halfway, and its even
  // neighbour is 12346.
  row.Initialize(7, "<color=red>Eve</color>", -12345.5f, false, 2, 3, RankingType::Adventure);
  EXPECT_EQ(shown("Adventure/Distance/Value"), "12346");
  EXPECT_EQ(shown("Rank"), "7.");
  EXPECT_EQ(row.Owner().FindChild("Name")->Get<engine::Text>()->PlainText(), "<color=red>Eve</color>")
      << "a name is never markup";
  row.Initialize(7, "Eve", -37, false, 2, 3, RankingType::Career);
  EXPECT_EQ(shown("Career/Stars/Value"), "37");
  EXPECT_FALSE(row.Owner().FindChild("Adventure")->IsActive());
  // The 3 is an engine level counted from zero, shown as 4. The 2 before it picks the car; 99 in
  // that place below matches no car, and the model from this call has to go as well.
  row.Initialize(7, "Eve", 61.5f, true, 2, 3, RankingType::Challenge);
  EXPECT_EQ(shown("Challenge/Engine/Value"), "4");
  EXPECT_EQ(row.Owner().FindChild("Challenge/Car")->ChildCount(), 1);
  row.Initialize(7, "Eve", 61.5f, true, 99, 3, RankingType::Challenge);
  EXPECT_EQ(row.Owner().FindChild("Challenge/Car")->ChildCount(), 0) << "a car the game lacks shows none";
}

TEST_F(RankingTest, TheRankingButtonCountsTheCareersStarsOnItsPageOnly) {
  MenuScrollManager::Instance->ActivatePanel(MenuPanelID::Adventure);
  game.Wait(1);
  CareerScreen::Data.emplace();
  const auto addLevel = [](int stars) { CareerScreen::Data->levels.emplace_back().stars = stars; };
  // The level with -1 must add nothing: 3 + 2 = 5, where a plain sum would give 4.
  for (const int stars : {3, 2, -1}) addLevel(stars);
  const auto counter = [] {
    return engine::Object::Find("Canvas")->FindChild("TopBar/Right/RankingButton/CareerStars");
  };
  MenuScrollManager::Instance->ActivatePanel(MenuPanelID::Career);
  game.Wait(1);
  EXPECT_TRUE(counter()->IsActiveInTree());
  EXPECT_EQ(counter()->FindChild("Value")->Get<engine::Text>()->GetText(), "5");

  MenuScrollManager::Instance->ActivatePanel(MenuPanelID::Adventure);
  game.Wait(1);
  EXPECT_FALSE(counter()->IsActive());
  // Added while the counter is hidden, so the 6 appears only if the stars are summed afresh on the
  // way back to the career page.
  addLevel(1);
  MenuScrollManager::Instance->ActivatePanel(MenuPanelID::Career);
  game.Wait(1);
  EXPECT_EQ(counter()->FindChild("Value")->Get<engine::Text>()->GetText(), "6") << "counted again when shown";
}

}  // namespace
