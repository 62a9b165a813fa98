/*
 * Checks the career from its level assets through the map's records and the saved run to the
 * reward and the return to Home. The state is static and shared: CareerScreen::Data holds the map,
 * Career::Data the run being driven, and both are kept in files. Resetting one of them drops the
 * copy in memory, so that what follows has to read the file. Tests that touch this state construct
 * their game first. Career indices count from 0, so index 4 is the level shown as 5.
 */
#include "modes/career/career.h"

#include "engine/content/assets.h"
#include "engine/content/schema.h"
#include "engine/core/paths.h"
#include "engine/storage/files.h"
#include "engine/storage/prefs.h"
#include "modes/career/career_game_over.h"
#include "modes/career/career_screen.h"
#include "modes/common/series_result.h"
#include "race/game_manager.h"
#include "server/api.h"
#include "server/user_manager.h"
#include "shell/garage/vehicle_selector.h"
#include "shell/home/home_manager.h"
#include "shell/persistence/binary_serializer.h"
#include "support/test_game.h"
#include "track/level.h"
#include "track/level_change_data.h"

namespace {

using Record = CareerScreen::CareerLevel;
namespace fs = std::filesystem;

fs::path DataFile(std::string_view name) { return engine::Paths::Data() / name; }

std::vector<engine::Ref<CareerLevelDescriptor>> CareerLevels() {
  return engine::Assets::LoadAll<CareerLevelDescriptor>("Career/Levels");
}

// Finishes level `index` as one series with that mean place.
void Series(int index, int place, bool finished = true, float time = 60) {
  CareerScreen::OnLevelFinished(index, finished, place, time, 0, 1, 2);
}

// Gives -2 for a level without a record, which keeps it apart from 0 (driven, nothing earned) and
// -1 (force finished by an update).
int Stars(int index) {
  const Record* level = CareerScreen::GetLevel(index);
  return level ? level->stars : -2;
}

TEST(CareerContent, NinetySixLevelsGrowFromOneEasyRaceAndBringInOneModeAtATime) {
  const EmptyGame game;
  std::vector<engine::Ref<CareerLevelDescriptor>> levels = CareerLevels();
  // An ASSERT, because the loop below indexes all 96 entries.
  ASSERT_EQ(levels.size(), 96u);
  // Nothing here relies on the order in which the assets load. Once sorted, index i at position i
  // also proves that no career index is missing or used twice.
  std::ranges::sort(levels, {}, &CareerLevelDescriptor::CareerIndex);
  std::set<GameMode> modesInFirstTen;
  bool singleFlagRace = false;
  for (int i = 0; i < 96; ++i) {
    const auto& races = levels[i]->Races();
    ASSERT_EQ(levels[i]->CareerIndex(), i);
    EXPECT_TRUE(races.size() >= 1 && races.size() <= 5) << "level " << i;
    for (const Career::Race& race : races) {
      // The lookup throws for a race whose track has no career level, so a broken reference in the
      // content shows up here.
      EXPECT_NO_THROW(Level::GetCareerLevel(race.Level()->Index()));
      EXPECT_TRUE(race.TrackIndex() >= 0 && race.TrackIndex() <= 2);
      if (i < 10) modesInFirstTen.insert(race.GameMode());
    }
    singleFlagRace |= races.size() == 1 && races[0].GameMode() == GameMode::LastManStanding;
  }
  const auto& first = levels[0]->Races();
  EXPECT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].GameMode(), GameMode::DeferredRace);
  // A set counts each mode once, however many races of the first ten levels use it.
  EXPECT_EQ(modesInFirstTen.size(), 3u);
  EXPECT_TRUE(singleFlagRace);
  EXPECT_GT(levels[95]->Races().size(), levels[8]->Races().size());
}

TEST(CareerMap, StarsOpenTheNextLevelAndOnlyGrow) {
  const EmptyGame game;
  EXPECT_TRUE(CareerScreen::IsLevelUnlocked(0).unlocked);
  EXPECT_FALSE(CareerScreen::IsLevelUnlocked(1).unlocked);

  // A first series at a mean of 3 earns nothing, and opens nothing.
  Series(0, 3);
  EXPECT_EQ(Stars(0), 0);
  EXPECT_FALSE(CareerScreen::IsLevelUnlocked(1).unlocked);
  // Place 2 stars and opens; so does a first series at 2 with a race unfinished.
  Series(0, 2);
  EXPECT_EQ(Stars(0), 1);
  EXPECT_TRUE(CareerScreen::IsLevelUnlocked(1).unlocked);
  Series(1, 2, false);
  EXPECT_EQ(Stars(1), 1);
  // A later unfinished series adds neither star nor time.
  Series(1, 1, false, 10);
  EXPECT_EQ(Stars(1), 1);
  EXPECT_EQ(CareerScreen::GetLevel(1)->time, 60);

  // Level 0 has 1 star and a time of 60 here. The two wins bring it to 3 stars; 70 is slower than
  // what is stored, 50 is faster and replaces it.
  Series(0, 1, true, 70);
  Series(0, 1, true, 50);
  EXPECT_EQ(Stars(0), 3);
  EXPECT_EQ(CareerScreen::GetLevel(0)->time, 50) << "the lower time stays";
  Series(0, 1, true, 40);
  EXPECT_EQ(Stars(0), 3);
  EXPECT_EQ(CareerScreen::GetLevel(0)->time, 40);
  // 3 stars on level 0 and 1 on level 1.
  EXPECT_EQ(CareerScreen::TotalStarCount(), 4);

  // Kept on disk, as the sample's form.
  CareerScreen::Data.reset();
  EXPECT_EQ(Stars(0), 3);
  EXPECT_THAT(BinarySerializer::Inspect(DataFile("Career.dat")), testing::HasSubstr("\"careerIndex\":0,\"stars\":3"));
}

TEST(CareerMap, DifficultyFollowsTheStarsAndTheFirstTenAreEasy) {
  const EmptyGame game;
  Series(20, 2);
  Series(21, 1);
  Series(21, 1);
  Series(21, 1);
  // One case for each outcome: 9 and 10 have no record and lie on either side of the easy limit,
  // 20 has 1 star from its second place, and 21 has 3 stars from three wins.
  const std::pair<int, const char*> cases[] = {{9, "easy"}, {10, "normal"}, {20, "hard"}, {21, "insane"}};
  for (const auto& [index, difficulty] : cases) EXPECT_EQ(CareerScreen::GetDifficulty(index), difficulty) << index;
  // With -1 here the stars no longer count: level 21, insane a moment ago, falls back to normal.
  VehicleSelector::SelectedCarIngame = -1;
  EXPECT_EQ(CareerScreen::GetDifficulty(21), "normal");
}

TEST(CareerMap, AnUpdateForceFinishesOnlyTheOpenLevelsItChanged) {
  const EmptyGame game;
  Series(0, 1);
  Series(1, 4);
  Series(5, 1);  // a record behind a locked level
  engine::Prefs::SetFloat("CareerScroll", 0.2f);

  LevelChangeData changes;
  engine::TypeOf<LevelChangeData>().ReadFields(
      &changes,
      engine::Node::Parse("{buildNumber: 9, changedLevels: [Career/Levels/Level 1, Career/Levels/Level 3, "
                          "Career/Levels/Level 5]}"),
      {});
  // Level 1 is open with 0 stars and is force finished. Level 3 has no record and gets none. Level
  // 5 has a star but sits behind a locked level, so it stays as it is. The map also scrolls to 1
  // and forgets the stored 0.2.
  CareerScreen::ApplyChanges(changes);
  EXPECT_FLOAT_EQ(CareerScreen::ScrollPosition(), 1);
  EXPECT_TRUE(CareerScreen::GetLevel(1)->forceFinished);
  EXPECT_EQ(Stars(1), -1);
  EXPECT_EQ(Stars(5), 1) << "locked";
  EXPECT_EQ(CareerScreen::GetLevel(3), nullptr);
  EXPECT_TRUE(CareerScreen::IsLevelUnlocked(2).unlocked);
  // One star each from levels 0 and 5. The -1 of level 1 is left out of the sum, which would
  // otherwise be 1.
  EXPECT_EQ(CareerScreen::TotalStarCount(), 2);
  // The next series counts from nothing again.
  Series(1, 2, true, 30);
  // Counting on from -1 would give 0 here.
  EXPECT_EQ(Stars(1), 1);
  EXPECT_EQ(CareerScreen::GetLevel(1)->time, 30);
}

TEST(CareerMap, ADamagedFileIsSetAsideAndTheNextSaveReplacesIt) {
  TestGame game({.scene = ""});
  engine::WriteFile(DataFile("Career.dat"), "not a save file");
  game.ExpectError("Career can not be loaded! ");
  // This first access loads the map, so the bad file and the expected error have to be in place
  // before it.
  EXPECT_EQ(CareerScreen::TotalStarCount(), 0);
  EXPECT_TRUE(engine::FileExists(DataFile("Career.dat.damaged")));
  Series(0, 1);
  CareerScreen::Data.reset();
  EXPECT_EQ(Stars(0), 1);
}

TEST(CareerRun, IsSavedAtEachStepAndGoneWithItsEnd) {
  const EmptyGame game;
  const auto level = engine::Assets::Load<CareerLevelDescriptor>("Career/Levels/Level 4");
  Career::StartCareerLevel(4, level->Races());
  EXPECT_EQ(GameManager::ActiveOverlay(), GameModeOverlay::Career);
  EXPECT_EQ(GameManager::ActiveGameMode(), GameMode::DeferredRace);
  EXPECT_EQ(GameManager::SelectedDifficulty, "easy");
  Career::Data->ChangeCar(3, 2, 1);
  Career::Data->Start();
  // Closed on the first race's result: the run goes on with the second.
  Career::Data->CurrentRace().SetFinish(2, true, 40);
  Career::Save();

  // Without this, the checks below would see the run still in memory and not the one that was
  // saved.
  Career::Data.reset();
  Career::Load();
  ASSERT_TRUE(Career::Data);
  EXPECT_EQ(GameManager::SelectedLevel(), Career::Data->CurrentRace().LevelIndex());
  EXPECT_EQ(Career::Data->CurrentCareerIndex(), 4);
  EXPECT_EQ(Career::Data->Car(), 3);
  EXPECT_TRUE(Career::Data->Started());
  // The run was saved at race 0 with a finish; the load moved it on to race 1, the last of two.
  EXPECT_TRUE(Career::Data->IsLastRace());
  EXPECT_EQ(Career::Data->Races()[0].FinishPlace(), 2);
  EXPECT_EQ(Career::Data->CurrentRace().LevelIdentifier(), "Level0-1");
  // The last race has no next one: the level's result comes after it, so it is driven again.
  Career::Data->CurrentRace().SetFinish(1, true, 30);
  Career::Save();
  Career::Data.reset();
  Career::Load();
  EXPECT_EQ(Career::Data->CurrentRaceIndex(), 1);

  Career::DeleteData();
  EXPECT_FALSE(Career::SaveFileExists());
  // With no file to read, a load leaves the run empty.
  Career::Load();
  EXPECT_FALSE(Career::Data);
}

TEST(CareerRun, ARunThatCannotBeDrivenIsDeletedAtItsLoad) {
  TestGame game({.scene = ""});
  game.ExpectError("CareerRaces cannot be run");
  game.ExpectError("damaged stream");
  using Run = Career::CareerData;
  // Starts from a valid run and breaks one thing in it. The change to races[1] needs a level of at
  // least two races.
  const auto damage = [](void (*change)(Run&)) {
    Run run(0, engine::Assets::Load<CareerLevelDescriptor>("Career/Levels/Level 7")->Races());
    change(run);
    return run;
  };
  const Run runs[] = {damage([](Run& run) { run.races.clear(); }), damage([](Run& run) { run.currentRaceIndex = 3; }),
                      damage([](Run& run) { run.currentRaceIndex = -1; }),
                      damage([](Run& run) { run.races[1].gameMode = GameMode::Multiplayer; })};
  for (const Run& run : runs) {
    // Written straight to the save path, so that the load is what meets the bad run.
    BinarySerializer::Serialize(run, Career::SavePath());
    Career::Load();
    EXPECT_FALSE(Career::Data);
    EXPECT_FALSE(Career::SaveFileExists());
  }
  engine::WriteFile(Career::SavePath(), "garbage");
  Career::Load();
  EXPECT_FALSE(Career::Data);
  EXPECT_FALSE(Career::SaveFileExists());
  // A file that cannot be read at all is set aside under this name as well as removed from the
  // save path.
  EXPECT_TRUE(engine::FileExists(DataFile("CareerRaces.damaged")));
}

TEST(CareerResult, ThePlaceIsTheMeanRoundedToEvenAndTheShareOfPlayersFollowsTheStars) {
  // The means are 2.33, 2.5, 3.5, 1.5 and 7. The halves go to the even neighbour: 2.5 down to 2,
  // but 3.5 up to 4.
  const std::pair<std::vector<int>, int> places[] = {{{1, 2, 4}, 2}, {{2, 3}, 2}, {{3, 4}, 4}, {{1, 2}, 2}, {{7}, 7}};
  for (const auto& [races, place] : places) EXPECT_EQ(CareerGameOver::FinalPlace(races), place);
  EXPECT_FLOAT_EQ(CareerGameOver::PlayersBeaten(0), 0.1f);
  // 288 is three stars on each of 96 levels. Half of them already beat 74 percent, so the share
  // does not grow in a straight line.
  EXPECT_FLOAT_EQ(CareerGameOver::PlayersBeaten(144), 74);
  EXPECT_FLOAT_EQ(CareerGameOver::PlayersBeaten(288), 100);
}

TEST(CareerResult, APlaceNamesItsRewardAndItsSuffix) {
  const std::tuple<int, std::string, std::string> places[] = {
      {1, "1st", "ChampionshipPlace1"}, {2, "2nd", "ChampionshipPlace2"},  {3, "3rd", "ChampionshipPlace3"},
      {4, "4th", "ChampionshipPlace4"}, {6, "6th", "ChampionshipPlace6"},  {7, "7th", "ChampionshipPlace7"},
      {0, "0th", "ChampionshipPlace7"}, {12, "12th", "ChampionshipPlace7"}};
  // Places from 7 on share the last reward, and so does 0, which is no real place.
  for (const auto& [place, text, reward] : places) {
    EXPECT_EQ(SeriesResult::PlaceText(place), text);
    EXPECT_EQ(SeriesResult::RewardName("ChampionshipPlace", place), reward);
  }
}

}  // namespace

namespace {

TEST(CareerResult, AWonLevelPaysItsPlaceOnceAndPutsItsStarsOnTheBoard) {
  TestGame game;
  for (const auto key :
       {"PolicyAccepted", "tutorial show", "is_first_bonus aa", "UpgradeTutorialPanelShown", "RaceTutorialShown"}) {
    engine::Prefs::SetInt(key, 1);
  }
  engine::Prefs::SetString("UserName", "Ana");
  game.WaitForScene("Home");
  for (const auto step : {"wait no \"CONNECTING\"", "tap Levels/Level1", "tap \"START\"", "tap \"RACE!\"",
                          "wait \"Race 1/1\"", "drive", "wait \"NEXT\"", "tap \"NEXT\"", "wait \"Level 1 - \""}) {
    game.Do(step);
  }
  // Read on the level's summary, after the race's own result, so that the difference holds just
  // what the finish panel pays.
  const int before = engine::Prefs::GetInt("Coins");
  game.Do("tap \"NEXT\"");
  game.Do("wait \"Victory\"");
  const int paid = engine::Prefs::GetInt("Coins") - before;
  EXPECT_EQ(paid, 1000) << "ChampionshipPlace1 for one race";
  EXPECT_FALSE(Career::SaveFileExists()) << "a closed app must not pay again";
  game.Do("tap \"NEXT\"");
  game.WaitForScene("Home");
  EXPECT_EQ(engine::Prefs::GetInt("Coins") - before, paid);
  EXPECT_EQ(CareerScreen::TotalStarCount(), 1);

  // Stays empty until the answer arrives, so the wait can tell no answer yet from an answer
  // without a run, which is stored as 0.
  std::optional<float> board;
  API::Instance->GetChampionship(UserManager::User()->id, "career-release").Then([&](const auto& run) {
    board = run ? run->data.runtime : 0;
  });
  game.WaitUntil([&] { return board.has_value(); }, "the career board");
  // The board keeps the one star as a runtime of -1; a missing run would give 0 and fail.
  EXPECT_EQ(*board, -1);
}

}  // namespace

namespace {

// A run picked on the map, saved before the app closed.
void SaveRun(bool started) {
  // Fills the run directly, without StartCareerLevel, so mode and overlay stay unset and a launch
  // has to take them from the file.
  Career::Data.emplace(2, engine::Assets::Load<CareerLevelDescriptor>("Career/Levels/Level 2")->Races());
  if (started) {
    Career::Data->ChangeCar(0, 0, 0);
    Career::Data->Start();
  }
  Career::Save();
  Career::Data.reset();
}

void LaunchHome(TestGame& game) {
  for (const auto key : {"PolicyAccepted", "tutorial show", "is_first_bonus aa"}) engine::Prefs::SetInt(key, 1);
  engine::Prefs::SetString("UserName", "Ana");
  game.WaitForScene("Home");
  // Gives Home time to act on a saved run before the caller checks what is left of it.
  game.Wait(1);
}

TEST(CareerAtHome, ARunThatWasNeverStartedIsDropped) {
  TestGame game;
  SaveRun(false);
  // Turned off first, so that finding it on at the end proves that dropping the run turned it on
  // again.
  UserManager::SetLoginAllowed(false);
  LaunchHome(game);
  EXPECT_FALSE(Career::SaveFileExists());
  EXPECT_FALSE(Career::Data);
  EXPECT_TRUE(UserManager::LoginAllowed());
}

TEST(CareerAtHome, ARunThatWasNeverStartedWaitsWhileTheGarageOpensForIt) {
  TestGame game;
  SaveRun(false);
  // This flag makes the difference from the test above: the same unstarted run now stays, in
  // memory and on disk.
  HomeManager::ShowGarageFirst = true;
  LaunchHome(game);
  EXPECT_TRUE(Career::SaveFileExists());
  EXPECT_TRUE(Career::Data);
}

TEST(CareerAtHome, AStartedRunGoesOnAtItsRaceWithItsCar) {
  TestGame game;
  SaveRun(true);
  LaunchHome(game);
  // The first race of career index 2 is driven on level 0, hence this scene.
  game.WaitForScene("Level0");
  EXPECT_EQ(GameManager::ActiveOverlay(), GameModeOverlay::Career);
  EXPECT_EQ(GameManager::SelectedLevel(), 0);
  EXPECT_TRUE(game.HasLogged("Continue career"));
}

}  // namespace

namespace {

TEST(CareerAtHome, AStartWithNoModeSkipsARunFileThatCannotBeRead) {
  TestGame game;
  LaunchHome(game);
  // Written after Home has loaded, so that StartGame is what meets it and not the launch.
  engine::WriteFile(Career::SavePath(), "garbage");
  game.ExpectError("damaged stream");
  // With neither mode nor level given, StartGame has to choose. It tries the run file first, and
  // when that fails it deletes it and falls back to Adventure on Level0.
  GameManager::ChangeRaceMode({}, {}, GameModeOverlay::None);
  GameManager::StartGame();
  EXPECT_EQ(GameManager::ActiveGameMode(), GameMode::Adventure);
  EXPECT_FALSE(Career::SaveFileExists());
  game.WaitForScene("Level0");
}

}  // namespace
