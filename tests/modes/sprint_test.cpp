/*
 * Checks the sprint mode's saved progress, its choice of difficulty and its set of level assets.
 * Finishes go in through OnLevelFinished, which updates the shared TimeSprintScreen::Data and
 * writes the file when something changed. Most checks on saving read that file back instead of
 * trusting memory. As Data is static, a test calls Load before it uses it, and resets it first to
 * make a second Load start from the file.
 */
#include <set>

#include "economy/skins/customization.h"
#include "economy/skins/skin_table.h"
#include "engine/content/assets.h"
#include "engine/core/paths.h"
#include "engine/storage/files.h"
#include "modes/time_sprint/time_sprint_level_descriptor.h"
#include "modes/time_sprint/time_sprint_screen.h"
#include "shell/garage/vehicle_selector.h"
#include "shell/persistence/binary_serializer.h"
#include "support/test_game.h"
#include "track/level.h"

namespace {

using Sprint = TimeSprintScreen::TimeSprintLevel;

std::filesystem::path SprintFile() { return engine::Paths::Data() / "TimeSprint.dat"; }

// Reads the file, so a finish that changed only memory is caught. If there is no entry it returns
// a default sprint, and the caller's checks then fail without indexing an empty list.
Sprint Stored() {
  const auto data = BinarySerializer::Deserialize<TimeSprintScreen::TimeSprintData>(SprintFile());
  EXPECT_TRUE(data && data->levels.size() == 1u);
  return data && !data->levels.empty() ? data->levels[0] : Sprint();
}

TEST(TimeSprintTest, ASprintKeepsItsBestStarsAndItsBestTimeApart) {
  EmptyGame game;
  TimeSprintScreen::Load();
  TimeSprintScreen::OnLevelFinished(3, false, 4, 70, 1, 0, 0);
  EXPECT_TRUE(TimeSprintScreen::Data->levels.empty()) << "a race without a finish makes no entry";

  struct Race {
    int place;
    float time;
    int car;
    // These are the values expected in the file after the race, with the earlier races taken into
    // account.
    int stars, bestCar;
    float best;
  };
  // Stars and time improve separately, and the car goes with the time. The win in 65 raises the
  // stars to 3 but leaves 61.5 and car 5; the third place in 59 keeps the 3 stars and brings in 59
  // and car 7.
  const Race races[] = {{2, 61.5f, 5, 2, 5, 61.5f}, {1, 65, 6, 3, 5, 61.5f}, {3, 59, 7, 3, 7, 59}};
  for (const Race& race : races) {
    TimeSprintScreen::OnLevelFinished(3, true, race.place, race.time, race.car, 2, 1);
    const Sprint sprint = Stored();
    EXPECT_EQ(sprint.gameIndex, 3);
    EXPECT_TRUE(sprint.finished);
    EXPECT_EQ(sprint.stars, race.stars) << race.place;
    EXPECT_FLOAT_EQ(sprint.time, race.best) << race.place;
    EXPECT_EQ(sprint.car, race.bestCar) << race.place;
  }

  // With the file gone, its return would betray a save. The unfinished 50 is below the best of 59,
  // so it would count if finishing were not required.
  engine::RemoveFile(SprintFile());
  TimeSprintScreen::OnLevelFinished(3, false, 4, 50, 8, 0, 0);
  EXPECT_FALSE(engine::FileExists(SprintFile())) << "nothing changed, so nothing is saved";
  // Fourth place earns no stars, but as a finish it still makes an entry.
  TimeSprintScreen::OnLevelFinished(9, true, 4, 80, 0, 0, 0);
  EXPECT_EQ(TimeSprintScreen::GetLevel(9)->stars, 0);
}

TEST(TimeSprintTest, AnotherVersionOrADamagedFileStartsAfreshAndFinishesAreStillKept) {
  EmptyGame game;
  // The file is readable and holds an entry, so it is the version alone that makes Load discard
  // it.
  BinarySerializer::Serialize(TimeSprintScreen::TimeSprintData{.version = 2, .levels = {{.gameIndex = 4}}},
                              SprintFile());
  TimeSprintScreen::Load();
  EXPECT_EQ(TimeSprintScreen::Data->version, 1);
  EXPECT_TRUE(TimeSprintScreen::Data->levels.empty());
  // The fresh start is written back at once, without waiting for a finish.
  EXPECT_TRUE(BinarySerializer::Deserialize<TimeSprintScreen::TimeSprintData>(SprintFile())->levels.empty());

  TimeSprintScreen::Data.reset();
  engine::WriteFile(SprintFile(), "not a save file");
  TimeSprintScreen::Load();
  EXPECT_TRUE(game.ExpectError("Time sprint can not be loaded!"));
  ASSERT_TRUE(TimeSprintScreen::Data);
  TimeSprintScreen::OnLevelFinished(0, true, 1, 30, 0, 0, 0);
  EXPECT_EQ(Stored().stars, 3) << "the finish reaches the file";
}

TEST(TimeSprintTest, TheCarsTierAndTheStarsWonSetTheDifficulty) {
  EmptyGame game;
  TimeSprintScreen::Load();
  // Sprint 0 is left without a result, sprint 1 gets a third place and sprint 2 a win. These are
  // the three columns of the table below.
  TimeSprintScreen::OnLevelFinished(1, true, 3, 40, 0, 0, 0);
  TimeSprintScreen::OnLevelFinished(2, true, 1, 40, 0, 0, 0);
  // Better results raise the difficulty and a higher tier shifts the row up a step, stopping at
  // insane: God goes from hard to insane and stays there. For Any and Fix the stars make no
  // difference.
  const std::vector<std::pair<CarTier, std::array<const char*, 3>>> expected = {
      {CarTier::Base, {"easy", "normal", "hard"}},
      {CarTier::Mid, {"normal", "hard", "insane"}},
      {CarTier::God, {"hard", "insane", "insane"}},
      {CarTier::Any, {"normal", "normal", "normal"}},
      {CarTier::Fix, {"normal", "normal", "normal"}}};
  for (const auto& [tier, words] : expected) {
    const auto& cars = Customization::Cars();
    const auto car = std::ranges::find(cars, tier, &CarData::tier);
    // A tier that no car has can't be selected, so its row is skipped.
    if (car == cars.end()) continue;
    VehicleSelector::SelectedCarIngame = static_cast<int>(car - cars.begin());
    for (int game = 0; game < 3; ++game) {
      EXPECT_EQ(TimeSprintScreen::GetDifficulty(game), words[game]) << static_cast<int>(tier) << " " << game;
    }
  }
  // Without a selected car the answer is normal, even for the sprint that was won.
  VehicleSelector::SelectedCarIngame = -1;
  EXPECT_EQ(TimeSprintScreen::GetDifficulty(2), "normal");
}

TEST(TimeSprintTest, TwentyFourSprintsCoverEachTrackOfTheFirstEightLevelsOnce) {
  EmptyGame game;
  const auto sprints = engine::Assets::LoadAll<TimeSprintLevelDescriptor>("TimeSprints");
  ASSERT_EQ(engine::Count(sprints), TimeSprintScreen::itemCount);
  std::set<int> games;
  std::set<std::pair<int, int>> tracks;
  for (const auto& sprint : sprints) {
    games.insert(sprint->GameIndex());
    tracks.emplace(sprint->Level()->Index(), sprint->Section());
    EXPECT_LT(sprint->Level()->Index(), 8);
    EXPECT_EQ(Level::GetCareerLevel(sprint->Level()->Index()), sprint->Level());
  }
  // The sets drop duplicates, so 24 entries from 24 sprints means no repeats. Eight levels with
  // three tracks each make up the same 24.
  EXPECT_EQ(games.size(), 24u);
  EXPECT_EQ(*games.rbegin(), 23);
  EXPECT_EQ(tracks.size(), 24u);
  EXPECT_EQ(TimeSprintScreen::GetGameName(*sprints[5]), "TimeSprint-5-1");
}

}  // namespace
