/*
 * Proves that the content check notices each kind of mistake it is meant to catch. Each case
 * copies the real content to a temporary folder, makes one textual edit there, runs the check and
 * looks for the expected fault in the exception's message. The cases are data, grouped in three
 * suites for cars, maps and the career, and all go through the same test body. Many expected
 * faults quote line numbers and values of the design files, so editing those files can mean
 * updating cases here.
 */
#include <gmock/gmock.h>

#include "dev/check.h"
#include "dev/process.h"
#include "engine/core/paths.h"
#include "engine/storage/files.h"

namespace {

namespace fs = std::filesystem;

// One rule broken in a copy of the real content: the first `from` in `file` becomes `to`.
struct Breakage {
  // Becomes part of the test's name, so it must be unique within its suite and hold only letters,
  // digits or underscores. Cars and Maps can both have a MisspeltKey, as the suite name keeps them
  // apart.
  std::string name;
  // Relative to the content folder.
  std::string file;
  // Has to be long enough for its first match to be the intended place: a bare "x: 349" could hit
  // another prop.
  std::string from;
  // Empty for the cases that delete something, such as a whole line with its line break.
  std::string to;
  // A part of the message is enough, so cases may leave out its beginning or end.
  std::string fault;
};

class BrokenContent : public testing::TestWithParam<Breakage> {};

TEST_P(BrokenContent, FailsTheCheckAtTheDesignFileAndKey) {
  const Breakage& broken = GetParam();
  // The folder lives as long as the test body and is not shared, so cases cannot see each other's
  // edits.
  const dev::TemporaryFolder copy;
  fs::copy(fs::canonical(engine::Paths::Content()), copy.Path(), fs::copy_options::recursive);
  const fs::path file = copy.Path() / broken.file;
  std::string text = engine::ReadFile(file);
  const size_t at = text.find(broken.from);
  // Stops a case whose text has left the design file. Without this, replace would throw
  // out_of_range at npos and hide which case needs new text.
  ASSERT_NE(at, std::string::npos) << broken.file << " no longer holds " << broken.from;
  engine::WriteFile(file, text.replace(at, broken.from.size(), broken.to));

  try {
    dev::CheckContent(copy.Path());
    // Reached when the check returns without throwing, which means that the broken rule went
    // unnoticed.
    ADD_FAILURE() << "the check passes";
  } catch (const std::exception& error) {
    // A substring match, because one edit can cause several faults that are reported together in
    // one message.
    EXPECT_THAT(error.what(), testing::HasSubstr(broken.fault));
  }
}

// Each path serves twice, as the file to edit and as the start of the expected fault, so the two
// cannot drift apart.
const std::string kScout = "design/cars/00-scout.yaml", kClover = "design/maps/00-clover-hills.yaml",
                  kTallpine = "design/maps/02-tallpine-trail.yaml", kCareer = "design/career.yaml";

// The first two cases make the same edit and expect different faults: the unknown key where it is
// written, and the key that the race template then lacks. Indices run from 0 to 15, so 16 is out
// of range and a second 14 collides with another car. Moving Drive_Wheel from -1.7 to 1.8 puts it
// in front of the wheel listed after it. The pipsqueak must offer as many paints as the scout, so
// removing plum alone is a fault.
INSTANTIATE_TEST_SUITE_P(
    Cars, BrokenContent,
    testing::Values(
        Breakage{"MisspeltKey", kScout,
                 "torque:", "torqe:", kScout + ":24: unknown key \"torqe\"; the nearest known one is \"torque\""},
        Breakage{"MisspeltKeyInTheTemplate", kScout,
                 "torque:", "torqe:", kScout + ":24: \"torqe\" should be \"torque\": cars/race.each.yaml:25 needs it"},
        Breakage{"MissingKey", kScout, "mass: 20\n", "", kScout + ":2: \"mass\" is missing"},
        Breakage{"IndexOutOfRange", "design/cars/15-apex.yaml", "index: 15", "index: 16",
                 "design/cars/15-apex.yaml:2: \"index\" 16 is not one of 0 to 15"},
        Breakage{"IndexTwice", "design/cars/15-apex.yaml", "index: 15", "index: 14",
                 "\"index\" 14 gives wenz/prefab/racing/thumbnails/Car14, as design/cars/"},
        Breakage{"GarageIndexTwice", "design/cars/01-pipsqueak.yaml", "garageIndex: 1", "garageIndex: 0",
                 "design/cars/01-pipsqueak.yaml:3: \"garageIndex\" 0 is taken by " + kScout},
        Breakage{"FewerPaints", "design/cars/01-pipsqueak.yaml", "lime, plum, ", "lime, ",
                 "design/cars/01-pipsqueak.yaml:11: not as many paints as " + kScout},
        Breakage{"PaintWithoutPicture", kScout, "grape", "plaid",
                 kScout + ":11: there is no picture art/cars/scout/plaid"},
        Breakage{"NoSuchWheel", kScout, "defaultWheel: 0", "defaultWheel: 99",
                 kScout + ":12: there is no wheel 99 in design/wheels.yaml"},
        Breakage{"WheelsOutOfOrder", kScout, "name: Drive_Wheel, x: -1.7", "name: Drive_Wheel, x: 1.8",
                 kScout + ":18: the wheels go from back to front"},
        Breakage{"WheelNames", kScout, "Wheel_1", "Wheel_2",
                 "\"wheels\" are Drive_Wheel, Wheel_2, not Drive_Wheel, an optional Wheel_Ignore and Wheel_1"},
        Breakage{"HullNotConvex", kScout, "[0.9, 1.5]", "[0.9, 0.9]",
                 kScout + ":19: \"hull\" is not convex at its point 5"},
        Breakage{"HeadInsideTheHull", kScout, "head: {at: [-0.15, 1.9]", "head: {at: [-0.15, 0.8]",
                 kScout + ":20: \"head\" lies inside the hull"},
        Breakage{"TuningQuantityMissing", kScout, "  fuelUsage: [0.52, 0.34]\n", "",
                 kScout + ":28: \"fuelUsage\" is missing"},
        Breakage{"TuningNeedsTwoLevels", kScout, "brake: [150, 120]", "brake: [150]",
                 kScout + ":34: \"brake\" needs two numbers, at upgrade level 0 and 20"}),
    [](const auto& info) { return info.param.name; });

// Many of these faults depend on the shape of the course around an object. The pit from 340 to 358
// has its middle at (340 + 358) / 2 = 349, where the swing hangs; deleting the swing leaves the
// pit without a crossing, and a depth of 5 falls short of the pit's 6. A start at 50 needs level
// ground 10 m to either side, from 40 to 60. A first can at 300 needs it over the 20 m before,
// from 280. The other cases break keys, names and build order.
INSTANTIATE_TEST_SUITE_P(
    Maps, BrokenContent,
    testing::Values(
        Breakage{"MisspeltKey", kClover,
                 "zones:", "zone:", kClover + ":77: unknown key \"zone\"; the nearest known one is \"zones\""},
        Breakage{"IndexTwice", "design/maps/01-sunbake-dunes.yaml", "index: 1", "index: 0",
                 "design/maps/01-sunbake-dunes.yaml:2: \"index\" 0 gives Levels/Career/Level 0, as " + kClover},
        Breakage{"NoSuchProp", kClover, "kind: bale, x: 467", "kind: bael, x: 467",
                 kClover + ":83: \"bael\" is none of those in design/props.yaml; the nearest is \"bale\""},
        Breakage{"PropLacksAKey", kClover, ", picture: jump", "",
                 kClover + ":90: \"picture\" is missing: track/props/sign.yaml"},
        Breakage{"KeyOfAnotherShape", kClover, "{to: 24, shape: flat}", "{to: 24, shape: flat, rise: 2}",
                 kClover + ":17: a flat takes no \"rise\""},
        Breakage{"PeakBeyondTheHill", kClover, "{to: 92, shape: hill, height: 3}",
                 "{to: 92, shape: hill, height: 3, peak: 1.5}", kClover + ":18: \"peak\" is 1.5, not 0 to 1"},
        Breakage{"PadOnAHill", kClover, "kind: boost-pad, x: 662", "kind: boost-pad, x: 640",
                 kClover + ":84: a boost-pad wants level ground from 639.5 to 642.5"},
        Breakage{"BoulderOffItsCrest", kTallpine, "kind: boulder, x: 1970", "kind: boulder, x: 1960",
                 kTallpine + ":115: a boulder wants a crest at 1960"},
        Breakage{"PitWithoutSwing", kTallpine, "  - {kind: swing, x: 349, width: 16.8, depth: 6}\n", "",
                 kTallpine + ":25: the pit from 340 to 358 needs a swing or a rope-bridge in its middle"},
        Breakage{"SwingTooShallow", kTallpine, "x: 349, width: 16.8, depth: 6", "x: 349, width: 16.8, depth: 5",
                 kTallpine + ":105: \"depth\" is 5, where the pit it spans is 6 deep"},
        Breakage{"CanOnASlope", kClover, "fuel: {first: 250", "fuel: {first: 300",
                 kClover + ":14: \"fuel\": a fuel can needs level ground from 280 to 300"},
        Breakage{"StartOnAHill", kClover, "sections: [[0, 758]", "sections: [[50, 758]",
                 kClover + ":11: \"sections\": Start0 needs level ground from 40 to 60"},
        Breakage{"FinishBeforeStart", kClover, "[754, 1580]", "[754, 700]",
                 kClover + ":11: \"sections\": End1 must lie beyond Start1"},
        Breakage{"StarWithoutRunOut", kClover, "stars: [500, 1580, 3070]", "stars: [500, 1580, 3430]",
                 kClover + ":10: \"stars\": Star2 needs 30 m of course beyond it"},
        Breakage{"TooHigh", kClover, "{to: 2680, shape: hill, height: 10}", "{to: 2680, shape: hill, height: 700}",
                 kClover + ":17: \"course\": at 2618.75 it leaves the heights -400 to 600"},
        Breakage{"LessonsPastTheFirstFlag", "design/tutorial.yaml", "{kind: tutorial, x: 270}",
                 "{kind: tutorial, x: 380}",
                 "design/tutorial.yaml:7: \"stars\": the lessons must end before the first flag"},
        Breakage{"TerrainUntagged", "track/level.yaml", "tag: Ground", "tag: Grass",
                 kClover + " (the scene Level0): the terrain needs the tag Ground and the layer ground"},
        Breakage{
            "SceneOutOfPlace", "design/scenes.yaml", "Level0, Level1", "Level1, Level0",
            "design/scenes.yaml:2: Levels/Adventure/Level 0 has the build index 4, which is not its scene's place"}),
    [](const auto& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    Career, BrokenContent,
    testing::Values(
        Breakage{"RaceWithoutTrack", kCareer, "[[race, 0, 1]]", "[[race, 0]]",
                 kCareer + ":22: a race is [race, MAP, TRACK], [trial, MAP, TRACK] or [flags, MAP]"},
        Breakage{"NoSuchMap", kCareer, "[[race, 0, 1]]", "[[race, 12, 1]]", kCareer + ":22: there is no map 12"},
        Breakage{"NoSuchTrack", kCareer, "[[race, 0, 1]]", "[[race, 0, 3]]",
                 kCareer + ":22: a map has the tracks 0 to 2, not 3"},
        Breakage{"SixRaces", kCareer, "[[race, 0, 0], [trial, 0, 2], [flags, 0]]",
                 "[[race, 0, 0], [trial, 0, 2], [flags, 0], [race, 0, 1], [race, 0, 2], [trial, 0, 0]]",
                 kCareer + ":28: level 8 has 6 races, not 1 to 5"},
        Breakage{"LongFirstLevel", kCareer, "[[race, 0, 0]]", "[[race, 0, 0], [race, 0, 1]]",
                 kCareer + ":21: level 1 is a single race against rivals"},
        Breakage{"TwoNewThingsAtOnce", kCareer, "[[trial, 0, 0]]", "[[trial, 1, 0]]",
                 kCareer + ":24: level 4 brings in map 1 and mode trial at once"},
        Breakage{"LongerThanTheBoss", kCareer, "[[trial, 0, 1], [race, 0, 2]]",
                 "[[trial, 0, 1], [race, 0, 2], [race, 0, 0], [race, 0, 1]]",
                 kCareer + ":27: level 7 is longer than its chapter's boss, level 8"},
        Breakage{"ChangedLevelMissing", "Career/Changes/Changes (400).yaml", "deleteAdventureRecords: false",
                 "deleteAdventureRecords: false\nchangedLevels: [Career/Levels/Level 96]",
                 "Career/Changes/Changes (400).yaml:4: there is no resource \"Career/Levels/Level 96\""},
        Breakage{"ChapterMissing", kCareer, "  - {name: GRAND TOUR, map: 4}\n", "",
                 "96 levels in 11 chapters, not 96 in chapters of 8"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
