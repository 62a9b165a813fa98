/*
 * Tests the track and what stands on it: the course line, markers, pickups, hazards, props, the
 * background and the tutorial lesson. Pure geometry is tested on a Course alone, and parts that
 * need no car are spawned into an empty game. The rest run in an Adventure, which starts a level,
 * waits until the race is under way, and offers helpers to place props and throw the car at them.
 * Lesson builds on that and begins with the car already in the slowed air lesson. Results are read
 * from positions, velocities, health and the time scale after a wait.
 */
#include "economy/wallet/money_handler.h"
#include "engine/content/schema.h"
#include "engine/physics/collider.h"
#include "engine/scene/scenes.h"
#include "race/game_manager.h"
#include "race/ghost/ghost_manager.h"
#include "race/ghost/ghost_recorder.h"
#include "support/test_game.h"
#include "track/background/scrolling.h"
#include "track/hazards/breakable_item.h"
#include "track/hazards/meteor.h"
#include "track/level_change_data.h"
#include "track/markers/track_markers.h"
#include "track/pickups/pickups.h"
#include "track/pickups/spawners.h"
#include "track/props/pressure_plate.h"
#include "track/props/swings.h"
#include "track/terrain/course.h"
#include "track/zones/air_zone.h"
#include "vehicle/car_controller.h"
#include "vehicle/skills/skills.h"

using namespace engine;
using testing::ElementsAre;

namespace {

// A running adventure. The tutorial's first 60 m are level and empty.
class Adventure : public TestGame {
 public:
  // The wait gets past the start of the race, so tests can act on a car that is already running.
  explicit Adventure(int level = 1000) {
    Do(Format("adventure {}", level));
    Wait(3);
  }

  static CarController& Car() { return *CarController::Instance; }
  // Every body under the car's parent gets the same velocity. Setting the chassis alone would
  // leave its joints to drag it back towards the slower parts.
  static void Launch(Vec2 velocity) {
    for (const Ref<RigidBody>& body : Car().Owner().Parent()->GetAllInTree<RigidBody>()) body->SetVelocity(velocity);
  }
  // The kind is looked up among the prop's kinds in the design data, so tests use the real
  // settings. The format string takes prop before kind, the reverse of the parameters.
  static Ref<Object> Place(const std::string& kind, const std::string& prop, float x) {
    return Spawn(
        Format("use: track/props/{}\nwith:\n  kind: $(props.('{}'))\n  place: [0]\nat: [{}, 0]", prop, kind, x));
  }
};

TEST(Course, JoinsItsPiecesAndRefusesAnEmptyOne) {
  using enum CoursePiece::Shape;
  // Heights carry over from piece to piece. The hill gives 1 + 8 = 9 at its middle, half its rise
  // plus its height, and ends at 2. The ramp eases in: halfway it has gained a quarter of its
  // rise, 2 + 1 = 3, and it ends at 6. The gap's floor lies 5 below that, at 1, and its far edge
  // at 6 - 1 = 5.
  const Course course(std::vector<CoursePiece>{{.to = 0},
                                               {.to = 100, .shape = Hill, .rise = 2, .height = 8},
                                               {.to = 120, .shape = Ramp, .rise = 4},
                                               {.to = 160, .shape = Gap, .rise = -1, .height = 5}});
  for (const Vec2 point : {Vec2{0, 0}, {50, 9}, {100, 2}, {110, 3}, {120, 6}, {128, 1}, {160, 5}}) {
    EXPECT_NEAR(course.HeightAt(point.x), point.y, 0.05) << point.x;
  }
  // Equal neighbours are allowed, so the line may contain upright walls.
  EXPECT_TRUE(std::ranges::is_sorted(course.Line(), {}, &Vec2::x));
  // The second piece ends where it starts, which leaves it no length.
  EXPECT_THROW(Course(std::vector<CoursePiece>{{.to = 50}, {.to = 50}}), Error);
}

TEST(Markers, OnlyTheModesOwnShowAndAllCanBeLookedUp) {
  TestGame game;
  // With one star already earned, the next to show is Star1, since the names count from 0.
  GameManager::SetLevelStars(0, 1);
  game.Do("adventure 0");
  std::vector<std::string> shown;
  for (const auto& marker : Object::Root().GetAllInTree<TrackMarker>()) shown.push_back(marker->Owner().Name());
  EXPECT_THAT(shown, ElementsAre("AdventureStart", "Star1"));
  // Lookup by ID must also reach the ends that are not shown; an ID beyond the last is an error
  // and not a null result.
  EXPECT_GT(TrackEnd::GetByID(2)->Position().x, 2000);
  EXPECT_THROW(TrackEnd::GetByID(3), Error);

  game.Do("adventure 1000");
  game.WaitForScene("Level1000");
  EXPECT_EQ(LmsTrackNode::NodeCount(), 0);
  EXPECT_THROW(WeeklyChallengeTrackEnd::GetByID(2), Error);
}

TEST(LevelChanges, DeleteTheBestRunsOncePerBuild) {
  Adventure race(0);
  const std::string id = GameModeManager::GetRecordingNameForLevel("Level0");
  const auto changes = Node::Parse("{buildNumber: 401, deleteAdventureRecords: true}").As<LevelChangeData>();
  // The recording is saved anew before each round. The first Apply deletes it; the second sees the
  // same build number again and must leave it alone.
  for (const bool survives : {false, true}) {
    Object::FindComponent<GhostRecorder>()->SaveRecording(id);
    changes.Apply();
    EXPECT_EQ(GhostManager::Instance->RecordExists(id), survives);
  }
}

TEST(Spawners, WalkUntilTheFirstHoleAndCansLookAside) {
  EmptyGame game;
  Spawn(R"(
children:
  - {name: First, layer: ground, at: [400, 0], BoxCollider: {size: [4, 2]}}
  - {name: Aside, layer: ground, at: [824, 10], BoxCollider: {size: [1, 2]}}
  - {name: BeyondTheHole, layer: ground, at: [1750, 0], BoxCollider: {size: [50, 2]}}
  - name: Spawners
    FuelSpawner: {groundMask: ground, fuelTemplate: track/fuel}
    CoinSpawner: {groundMask: ground, coinPatterns: [{template: track/coins/arch}]}
)");
  game.RunFrames(2);
  const auto& cans = FuelSpawner::Instance->FuelItems();
  ASSERT_EQ(cans.size(), 2u);
  // The block is centred at height 10 and 2 high, so its top is at 11 and the can sits 0.8 above
  // it.
  EXPECT_NEAR(Distance(cans[1]->Owner().Position(), {824, 11.8f}), 0, 0.05);
  // The can becomes a child of the ground it was placed on.
  EXPECT_EQ(cans[1]->Owner().Parent()->Name(), "Aside");

  ASSERT_EQ(CoinSpawner::Instance->CoinItems().size(), 1u);
  const Ref<Object> pattern = CoinSpawner::Instance->CoinItems()[0];
  // The first block is 4 wide, from 398 to 402, and just one coin of the arch has it underneath.
  ASSERT_EQ(pattern->ChildCount(), 1) << "coins with no ground under them go";
  EXPECT_NEAR(pattern->Child(0)->Position().y, 3, 0.05);
}

TEST(Pickups, PayOnceAndCoinsOnlyToALivingCar) {
  Adventure race;
  const auto drop = [&](const std::string& item) {
    // Both colliders are triggers and touch the car together, so a pickup that did not remember
    // being taken would pay twice.
    const Ref<Object> pickup =
        Spawn(Format("layer: pickup\nat: [0, 2]\nCircleCollider:\n  - trigger: true\n  - trigger: true\n{}: Picture\n"
                     "children:\n  - name: Picture",
                     item));
    race.Wait(0.1);
    return pickup->Get<Pickup>();
  };
  const int coins = MoneyHandler::Coins();
  // A taken coin is hidden, not destroyed, so it can still be asked whether it shows.
  EXPECT_FALSE(drop("coin_item")->IsShown());
  EXPECT_EQ(MoneyHandler::Coins(), coins + MoneyHandler::GetEffect("Coin")->coinAmount);

  GameManager::Instance->totalFuel = 30;
  drop("fuel_item");
  // The tank fills over time, hence a wait for the level instead of a check right after the
  // pickup.
  race.WaitUntil([] { return GameManager::Instance->totalFuel > 95; }, "the refill", 5);

  race.Car().CrashCar();
  EXPECT_TRUE(drop("coin_item")->IsShown());
}

TEST(Hazards, SkillsWeakenThemAtCreation) {
  EmptyGame game;
  // Skill levels are read when a hazard is created, so they have to be set before the spawn.
  Brenwick::Skills::BreakableItemSkill::Load()->SetLevel(9);
  Brenwick::Skills::WindSkill::Load()->SetLevel(9);
  const Ref<Object> object = Spawn("{BreakableItem: {}, AirZone: {wind: [10, 0]}}");
  EXPECT_FLOAT_EQ(object->Get<AirZone>()->Wind().x, 8);
  const BreakableItem& item = *object->Get<BreakableItem>();
  EXPECT_EQ(item.Health(), 16);
  // The samples fit half the speed rounded down, with nothing below 10 and at most 20: 25.7 gives
  // 12, and 60 gives 20 instead of 30.
  for (const auto& [speed, damage] : {std::pair{9.9f, 0}, {10, 5}, {10.9f, 5}, {25.7f, 12}, {60, 20}}) {
    EXPECT_EQ(item.DamageAt(speed), damage) << speed;
  }
}

TEST(Hazards, ACrateBreaksAndSlowsTheCarAndABoulderHurtsOnce) {
  Adventure race;
  const Ref<BreakableItem> crate = race.Place("crate", "breakable", 8)->GetInTree<BreakableItem>();
  race.Launch({20, 0});
  race.WaitUntil([&] { return !crate; }, "the crate to break", 1);
  race.Wait(0.1);
  // The crate must cost the car speed without stopping it: of the 20 it came with, between 8 and
  // 16 remain.
  EXPECT_THAT(race.Car().Body()->Velocity().x, testing::AllOf(testing::Gt(8), testing::Lt(16)));

  race.Launch({});
  const Ref<Object> rock = race.Place("boulder", "boulder", 22)->FindChild("Rock");
  // The rock is moved to just above and ahead of the car, then freed from its constraint so that
  // it falls.
  rock->SetPosition(race.Car().Position() + Vec2{1, 5});
  rock->Get<RigidBody>()->SetConstraint(Constraint::None);
  race.WaitUntil([&] { return !rock; }, "the boulder to burst", 2);
  EXPECT_EQ(CarController::Health(), 85);
}

TEST(Hazards, AShowerSweepsWhileTheCarIsInsideAndStopsWithTheRace) {
  Adventure race;
  Spawn(R"(
layer: zone
BoxCollider: {size: 50, trigger: true}
LinearMeteorShower: {meteorTemplate: track/meteor, areaWidth: 60, spawnPositionCount: 3, spawnCountPerPosition: 1,
                     isReversed: true, spawnAngleMin: 0, spawnAngleMax: 0, meteorScaleMin: 1, meteorScaleMax: 1}
)");
  const auto falling = [] {
    std::vector<int> places;
    // Meteors that have burst are gone from the tree, so the list holds those still present.
    for (const auto& meteor : Object::Root().GetAllInTree<Meteor>())
      places.push_back(RoundToInt(meteor->Owner().Position().x));
    return places;
  };
  race.Wait(2.3);
  // Three positions across a width of 60 lie 30 apart, at -30, 0 and 30. Reversed, the sweep
  // begins at 30, and the last position is still to come.
  EXPECT_THAT(falling(), ElementsAre(30, 0));
  race.Wait(1.5);
  EXPECT_THAT(falling(), ElementsAre(-30));
  EXPECT_EQ(CarController::Health(), 80);

  race.Car().CrashCar();
  race.Wait(8);
  // A sweep that went on after the crash would have added meteors at 30 and 0 by now.
  EXPECT_THAT(falling(), ElementsAre(-30));
}

TEST(Props, PadsPushTheBodyThatCarriesTheCollider) {
  Adventure race;
  for (const auto& [kind, direction] :
       {std::pair{"boost-pad", Vec2{1, 0}}, {"drag-pad", {-1, 0}}, {"bounce-pad", {0, 1}}}) {
    // Clearing the velocity here and destroying the pad below keep one pad's push from counting
    // for the next.
    race.Launch({});
    const Ref<Object> pad = race.Place(kind, "pad", race.Car().Position().x);
    race.Wait(0.15);
    EXPECT_GT(Dot(race.Car().Body()->Velocity(), direction), 3) << kind;
    pad->Destroy();
  }
}

TEST(Props, APlateRaisesItsRampOnlyOnceDrivenOver) {
  Adventure race;
  const Ref<Object> prop = race.Place("plate-ramp", "plate-ramp", 14);
  race.Wait(1);
  // The wait shows that the plate does not set itself off before the car arrives.
  EXPECT_FALSE(prop->GetInTree<moveToTarget>()->IsEnabled());
  race.Launch({20, 0});
  race.WaitUntil([&] { return race.Car().Position().x > 24; }, "the car to cross the plate", 3);
  // The car is stopped beyond the prop, so that it neither holds the button down nor blocks the
  // ramp.
  race.Launch({});
  race.Wait(1.5);
  EXPECT_EQ(prop->FindChild("Ramp")->Position(), prop->FindChild("Raised")->Position());
  EXPECT_NEAR(prop->FindChild("Button")->Position().y, 0, 0.01);
}

TEST(Props, ACappedSwingKeepsItsPartsInStep) {
  EmptyGame game;
  const Ref<Object> prop =
      Spawn("{use: track/props/swing, with: {kind: {capped: true}, place: {width: 12, depth: 0}}}");
  game.Wait(2);
  const Ref<Object> body = prop->FindChild("Hanger/Body");
  EXPECT_NEAR(body->LocalPosition().y, 0, 0.05) << "the ropes hold it";
  // The plank is 2 shorter than the swing's width of 12, which leaves room for the caps.
  EXPECT_FLOAT_EQ(body->FindChild("Plank")->Scale().x, 10);

  prop->GetInTree<SwingCapped>()->SetSwingWidth(1);
  // A width of 1 is raised to the least allowed, 2. Cap and joint must follow the corrected width:
  // the joint's anchor sits at half of it, -1.
  EXPECT_FLOAT_EQ(prop->GetInTree<SwingCapped>()->SwingWidth(), 2);
  EXPECT_FLOAT_EQ(body->FindChild("CapRight")->LocalPosition().x, 0.5f);
  EXPECT_FLOAT_EQ(body->FindChild("Joint1")->Get<DistanceJoint>()->Anchor().x, -1);
}

TEST(Background, FollowsTheCameraByAFractionAndWraps) {
  EmptyGame game;
  const Ref<Object> camera = Spawn("tag: MainCamera");
  const Ref<Object> layer =
      Spawn("{Backdrop: {}, InfiniteScrollManager: {scrollRenderer: ., scrollTexture: art/worlds/meadow/far}}");
  camera->SetPosition({330, 50});
  game.RunFrames(2);
  // The camera's height of 50 must not move the layer, so the second component stays 0.
  EXPECT_NEAR(Distance(layer->Get<Backdrop>()->Offset(), {0.3f, 0}), 0, 1e-4);
}

// A tutorial whose car hangs tilted in the air lesson.
class Lesson : public Adventure {
 public:
  Lesson() {
    Car().Owner().Parent()->SetRotation(40);
    Launch({0, 25});
    // The lesson shows itself by slowing time. The extra second lets the scale settle at 0.05
    // before it is checked.
    WaitUntil([] { return Time::Scale() < 0.1f; }, "the lesson", 2);
    Wait(1);
    EXPECT_FLOAT_EQ(Time::Scale(), 0.05f);
  }
};

TEST(Tutorial, TheLessonWaitsOutAPauseAndEndsOnceTheCarIsLevel) {
  Lesson lesson;
  lesson.Do("key Escape");
  lesson.Wait(2);
  EXPECT_EQ(Time::Scale(), 0);
  lesson.Do("key Escape");
  lesson.Wait(0.5);
  // Resuming must return to the lesson's slow motion and not to full speed.
  EXPECT_FLOAT_EQ(Time::Scale(), 0.05f);

  // Holding the key turns the tilted car back to level, which ends the lesson, restores full speed
  // and removes the hint.
  lesson.Do("key Left down");
  lesson.WaitUntil([] { return Time::Scale() == 1; }, "the end of the lesson", 10);
  EXPECT_FALSE(Object::Find("Hint"));
}

TEST(Tutorial, TheRacesEndStopsTheLesson) {
  Lesson lesson;
  lesson.Car().CrashCar();
  lesson.RunFrames(3);
  // If the crash left the slow motion on, the rest of the game would crawl.
  EXPECT_EQ(Time::Scale(), 1);
}

TEST(Tutorial, ARetryKeepsTheModeAndLeavingClearsIt) {
  Lesson lesson;
  GameManager::Instance->RestartLevel();
  lesson.Wait(2);
  EXPECT_TRUE(GameManager::RaceRunning());
  EXPECT_EQ(Time::Scale(), 1);

  Scenes::Load("Name");
  lesson.WaitForScene("Name");
  // The manager and the mode are static and would otherwise carry over into the next scene.
  EXPECT_FALSE(GameManager::ActiveManager());
  EXPECT_EQ(GameManager::ActiveOverlay(), GameModeOverlay::Career);
}

}  // namespace
