/*
 * Follows a quick tour from the draw of its races to its rewards, including its save file, how
 * Home resumes or deletes it, and what a start or retry costs. The tour lives in the static
 * QuickTour::Data and in a file, and tests often drop the first to prove what the second holds.
 * The Home tests write the file before the scene loads, since that is where a saved tour is
 * judged.
 */
#include <set>

#include "ads/ad_manager.h"
#include "economy/wallet/money_handler.h"
#include "engine/core/paths.h"
#include "engine/storage/files.h"
#include "engine/storage/prefs.h"
#include "modes/quick_tour/quick_tour.h"
#include "modes/quick_tour/quick_tour_game_over.h"
#include "race/game_manager.h"
#include "shell/garage/vehicle_selector.h"
#include "shell/home/home_manager.h"
#include "shell/persistence/binary_serializer.h"
#include "shell/persistence/generic_save_data.h"
#include "store/store_menu.h"
#include "support/test_game.h"

namespace {

using engine::Prefs;
using Tour = QuickTour::QuickTourData;
using Entry = QuickTour::QuickTourLevel;

// Car -1 marks a tour that has not started, so the default of 2 gives a started one. Fields not
// named here, such as continuesLeft, keep their defaults.
Tour TourOf(std::vector<Entry> levels, int car = 2) {
  return {.xpLevel = 7, .levels = std::move(levels), .car = car, .paint = 1, .wheel = 0};
}

Entry Raced(int level, int section, int place) {
  Entry entry(GameMode::DeferredRace, level, section);
  entry.SetFinish(place, true, 40);
  return entry;
}

TEST(QuickTourTest, AnXPLevelDrawsThreeDifferentTracksFromOneAssetPerLevel) {
  EmptyGame game;
  // The pool holds three tracks for each level from 0 up to the highest. XP level 12 reaches level
  // 6, which gives 3 * 7 = 21 entries; at XP level 40 the highest is 7, so 24.
  for (const auto& [xp, highest] : std::vector<std::pair<int, int>>{{1, 1}, {2, 1}, {3, 2}, {6, 3}, {12, 6}, {40, 7}}) {
    const std::vector<Entry> pool = QuickTour::Pool(xp);
    EXPECT_EQ(engine::Count(pool), 3 * (highest + 1)) << "XP level " << xp;
    EXPECT_EQ(pool.back().level, highest);
  }
  // A repeated track might turn up in some draws and not in others, so the draw is repeated.
  for (int round = 0; round < 20; ++round) {
    ASSERT_TRUE(QuickTour::CreateNewQuickTour(1));
    const Tour& tour = *QuickTour::Data;
    std::set<std::pair<int, int>> drawn;
    for (const Entry& entry : tour.levels) {
      EXPECT_LE(entry.level, 1);
      EXPECT_EQ(entry.gameMode, GameMode::DeferredRace);
      EXPECT_FALSE(entry.finished);
      EXPECT_EQ(entry.finishPlace, -1);
      EXPECT_EQ(entry.quickTourIndex, -1);
      drawn.emplace(entry.level, entry.section);
    }
    // Three different pairs of level and section; a track drawn twice would leave two.
    EXPECT_EQ(drawn.size(), 3u);
    EXPECT_EQ(tour.car, -1);
    EXPECT_EQ(tour.continuesLeft, 3);
  }
  EXPECT_TRUE(QuickTour::SaveFileExists());
  EXPECT_TRUE(game.HasLogged("Quick Tour: levels: | 0: Level"));
}

TEST(QuickTourTest, ItsProgressIsCountedFromTheFirstUnfinishedRace) {
  Tour tour = TourOf({Raced(0, 0, 1), Raced(3, 1, 2), Entry(GameMode::DeferredRace, 3, 2)});
  EXPECT_EQ(tour.NextLevelIndex(), 2);
  EXPECT_EQ(tour.FinishedLevels(), 2);
  EXPECT_FALSE(tour.IsQuickTourFinished());
  tour.levels[2].SetFinish(4, true, 50);
  // The index stays on the last race when the whole tour is done, so it can't tell a finished tour
  // from one with a race to go. IsQuickTourFinished has to be asked for that.
  EXPECT_EQ(tour.NextLevelIndex(), 2);
  EXPECT_TRUE(tour.IsQuickTourFinished());

  QuickTour::Data = tour;
  // IsLastLevel takes no argument: it works from Data and CurrentLevelIndex, so both are set here.
  for (const auto& [index, last] : std::vector<std::pair<int, bool>>{{0, false}, {1, false}, {2, true}}) {
    QuickTour::CurrentLevelIndex = index;
    EXPECT_EQ(QuickTour::IsLastLevel(), last);
  }
}

TEST(QuickTourTest, TheSumOfPlacesGivesTheFinalPlaceAndItsReward) {
  // Lower sums are better, and 3 is the least that three races can give. Text and reward part at
  // the end: 18 and 19 both read "6th", but 18 earns QuickTour6 and 19 earns QuickTour7.
  const std::vector<std::tuple<int, std::string, std::string>> cases = {
      {3, "1st", "QuickTour1"},  {4, "1st", "QuickTour1"},  {5, "2nd", "QuickTour2"},  {10, "3rd", "QuickTour3"},
      {12, "4th", "QuickTour4"}, {16, "5th", "QuickTour5"}, {17, "6th", "QuickTour6"}, {18, "6th", "QuickTour6"},
      {19, "6th", "QuickTour7"}, {40, "6th", "QuickTour7"}};
  for (const auto& [sum, text, reward] : cases) {
    const QuickTourGameOver::FinalPlace place = QuickTourGameOver::GetFinalPlace(sum);
    EXPECT_EQ(place.text, text) << sum;
    EXPECT_EQ(place.reward, reward) << sum;
  }
}

TEST(QuickTourTest, AFileWithoutARaceIsDamagedAndEndsTheTour) {
  EmptyGame game;
  // One file breaks off in the middle; the other is well formed but its tour has no races. Load
  // must refuse both and delete the file.
  const std::vector<std::pair<std::string, std::string>> files = {
      {"a cut file", engine::ReadFile(engine::Paths::Program() / "fixtures/saves/QuickTour").substr(0, 300)},
      {"no races", ""}};
  for (const auto& [what, bytes] : files) {
    if (bytes.empty()) {
      BinarySerializer::Serialize(TourOf({}), QuickTour::SavePath());
    } else {
      engine::WriteFile(QuickTour::SavePath(), bytes);
    }
    // Without the reset, a tour left in memory could be mistaken for one that was loaded.
    QuickTour::Data.reset();
    QuickTour::Load();
    EXPECT_FALSE(QuickTour::Data) << what;
    EXPECT_FALSE(QuickTour::SaveFileExists()) << what;
  }
  EXPECT_TRUE(game.ExpectError("Quick Tour can not be loaded!"));

  QuickTour::Data = TourOf({Raced(0, 0, 1)});
  QuickTour::Save();
  QuickTour::Data.reset();
  QuickTour::Load();
  ASSERT_TRUE(QuickTour::Data);
  EXPECT_EQ(QuickTour::Data->levels[0].finishPlace, 1);
  QuickTour::DeleteData();
  EXPECT_FALSE(QuickTour::SaveFileExists());
}

// Home at launch, with a tour saved by an earlier run.
class TourAtHomeTest : public testing::Test {
 protected:
  // Preferences, tour file and garage flag have to be set before the wait for Home, because Home
  // decides what to do with the tour as it opens.
  void Launch(const Tour& tour, bool garageFirst = false) {
    for (const auto key : {"PolicyAccepted", "tutorial show", "is_first_bonus aa", "RaceTutorialShown"}) {
      Prefs::SetInt(key, 1);
    }
    Prefs::SetString("UserName", "Ana");
    Prefs::SetInt("PlayerLevel", 10);
    BinarySerializer::Serialize(tour, QuickTour::SavePath());
    HomeManager::ShowGarageFirst = garageFirst;
    game.WaitForScene("Home");
    game.Wait(1);
  }

  TestGame game;
};

TEST_F(TourAtHomeTest, AFinishedTourIsDeleted) {
  Launch(TourOf({Raced(0, 0, 1), Raced(0, 1, 1), Raced(1, 0, 2)}));
  EXPECT_TRUE(game.HasLogged("Quick Tour finished, data deleted."));
  EXPECT_FALSE(QuickTour::SaveFileExists());
  EXPECT_TRUE(HomeManager::Instance->CurrentPanel());
}

TEST_F(TourAtHomeTest, ATourThatNeverStartedIsDeleted) {
  // The -1 is what makes this tour invalid: no car was chosen, so it never began.
  Launch(TourOf({Entry(GameMode::DeferredRace, 0, 0)}, -1));
  EXPECT_TRUE(game.HasLogged("Quick Tour invalid, data deleted."));
  EXPECT_FALSE(QuickTour::SaveFileExists());
}

TEST_F(TourAtHomeTest, TheGarageThatIsToStartATourKeepsIt) {
  // The tour is the same as in the test before; the garage flag alone saves it, as the garage is
  // where its car is still to be chosen.
  Launch(TourOf({Entry(GameMode::DeferredRace, 0, 0)}, -1), true);
  EXPECT_TRUE(QuickTour::SaveFileExists());
  EXPECT_TRUE(HomeManager::Instance->GaragePanel()->Owner().IsActive());
}

TEST_F(TourAtHomeTest, AStartedTourGoesOnWithItsNextRaceAndKeepsItsContinuesAfterAFinish) {
  game.Do("ads unavailable");
  game.ExpectError("failed to load");
  // With no ads and no coins, neither can pay for anything on the way to the next race.
  Prefs::SetInt("Coins", 0);
  // The first race is done, so Home goes straight on to index 1, which is on Level1.
  Launch(TourOf({Raced(0, 0, 1), Entry(GameMode::DeferredRace, 1, 2), Entry(GameMode::DeferredRace, 0, 1)}, 0));
  game.WaitForScene("Level1");
  EXPECT_EQ(QuickTour::CurrentLevelIndex, 1);
  EXPECT_EQ(GameManager::ActiveOverlay(), GameModeOverlay::QuickTour);
  EXPECT_EQ(GameManager::SelectedDifficulty, "normal");
  game.Do("drive");
  game.Do("wait \"QUICK TOUR 2/3\"");
  ASSERT_TRUE(QuickTour::Data);
  EXPECT_EQ(QuickTour::Data->continuesLeft, 3) << "a finish keeps the continues";
  EXPECT_TRUE(QuickTour::Data->levels[1].finished);
}

}  // namespace

// Brings the game to the quick tour screen with its START button showing and no tour begun, so
// that a test can pay for the start in its own way.
class TourStartTest : public testing::Test {
 protected:
  TourStartTest() {
    for (const auto key : {"PolicyAccepted", "tutorial show", "is_first_bonus aa"}) Prefs::SetInt(key, 1);
    Prefs::SetString("UserName", "Ana");
    Prefs::SetInt("PlayerLevel", 8);
    game.WaitForScene("Home");
    game.Do("wait no \"CONNECTING\"");
    game.Do("tap \"QUICK TOUR\"");
    game.Do("wait \"START\"");
  }

  TestGame game;
};

TEST_F(TourStartTest, ACoinStartTakesItsPriceOrOpensTheCoinShop) {
  // The price is 1000 coins. With 999 nothing is taken and the store opens at its coin shop; with
  // exactly 1000 the tour starts and the balance is 0.
  MoneyHandler::SetCoins(999);
  game.Do("call QuickTourScreen.StartWithCoins");
  EXPECT_EQ(MoneyHandler::Coins(), 999);
  EXPECT_FALSE(QuickTour::Data);
  EXPECT_EQ(HomeManager::Instance->CurrentPanel(), HomeManager::Instance->StorePanel());
  EXPECT_EQ(StoreMenu::AutoScrollTarget, StoreMenu::ScrollTarget::CoinShop);

  // Leaves the store, so that the second attempt begins from the tour screen again.
  game.Do("key Escape");
  MoneyHandler::SetCoins(1000);
  game.Do("call QuickTourScreen.StartWithCoins");
  EXPECT_EQ(MoneyHandler::Coins(), 0);
  ASSERT_TRUE(QuickTour::Data);
  EXPECT_EQ(QuickTour::CurrentLevelIndex, 0);
  EXPECT_TRUE(HomeManager::Instance->GaragePanel()->Owner().IsActive());
}

TEST_F(TourStartTest, AVideoStartWaitsForTheRewardAndTheClose) {
  game.Do("call QuickTourScreen.StartWithVideo");
  // Closing the video early gives no tour, and the total of 1 further down shows that this attempt
  // was not counted either.
  game.Do("video skip");
  EXPECT_FALSE(QuickTour::Data) << "closed without a reward";
  game.Do("call QuickTourScreen.StartWithVideo");
  game.Do("video watch");
  ASSERT_TRUE(QuickTour::Data);
  EXPECT_EQ(GameManager::GenericSave().TotalQuickToursStarted(), 1);
  // A start paid for with a video counts in the total but not as a free one.
  EXPECT_EQ(GameManager::GenericSave().FreeQuickToursStarted(), 0);
}

TEST_F(TourAtHomeTest, ARetryFromThePauseScreenCostsAVideoAndAContinue) {
  // Car 0 makes this a started tour, so Home launches its first race without stopping at the
  // garage.
  Launch(TourOf(
      {Entry(GameMode::DeferredRace, 0, 0), Entry(GameMode::DeferredRace, 1, 2), Entry(GameMode::DeferredRace, 0, 1)},
      0));
  game.Do("wait \"GO!\"");
  game.Do("key Escape");
  game.Do("expect no \"HOME\"");
  game.Do("tap RetryVideo");
  game.Do("video watch");
  // A second "GO!" shows that the race really began again.
  game.Do("wait \"GO!\"");
  EXPECT_EQ(QuickTour::Data->continuesLeft, 2);
  // The file must show the used continue as well, or leaving the game after a retry would give it
  // back.
  EXPECT_EQ(BinarySerializer::Deserialize<Tour>(QuickTour::SavePath())->continuesLeft, 2);
}
