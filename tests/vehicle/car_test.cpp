/*
 * Puts cars on a flat floor in a running game and checks how they drive, crash, finish, sound and
 * pay out. Each CarTest calls Start, which loads the level, lays the floor and leaves the new car
 * in `car`; the test then presses pedals or sets velocities, lets game time pass with Wait and
 * reads the outcome. One Witness lasts for the whole test, so its `stops` and `endings` add up
 * over repeated calls of Start.
 */
#include "dev/driving/test_drive.h"
#include "economy/upgrades/upgrade_car.h"
#include "economy/wallet/money_handler.h"
#include "engine/content/template.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/scenes.h"
#include "engine/storage/prefs.h"
#include "race/game_manager.h"
#include "shell/audio/sound_manager.h"
#include "shell/garage/vehicle_selector.h"
#include "support/test_game.h"
#include "vehicle/camera/smooth_follow_2d.h"
#include "vehicle/car_controller.h"
#include "vehicle/sensors/flip_controller.h"
#include "vehicle/sensors/ground_trigger_v1.h"
#include "vehicle/skills/skill.h"

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;
using StopType = GameModeManager::StopType;

namespace {

// The tests drive on a flat floor high above the first map.
constexpr float kFloor = 300;

// A race that burns no fuel and only notes how it ends.
class Witness : public GameModeManager {
 public:
  float TargetDistance() const override { return 0; }
  Vec2 StartPosition() const override { return {0, kFloor}; }
  void InitFinishFlag() override {}
  // The race counts as started as soon as there is a car, so no test has to wait for a countdown.
  void OnCarCreated(const Ref<GhostRecorder>&) override { EnableMovement(); }
  bool FinishConditionsMet(const Player& racer) override { return racer.Position().x >= finishLine; }
  void StartGame() override {}
  void OnGameEnded() override { ++endings; }
  bool BeforeCarStopped(StopType type) override {
    stops.push_back(type);
    return false;
  }
  void AfterCarStopped() override {}
  void EnableMovement() override { raceStarted = true; }

  float finishLine = 1e9f;
  int endings = 0;
  std::vector<StopType> stops;
};

class CarTest : public testing::Test {
 protected:
  // Runs after each test but before the members go, so `game` can still be asked for errors logged
  // along the way.
  ~CarTest() override { EXPECT_THAT(game.UnexpectedErrors(), IsEmpty()); }

  // Can be called again within a test, and then replaces the boosters, the floor and the car; a
  // value of the old car has to be saved beforehand.
  void Start(std::initializer_list<std::string> boosters = {}, GameModeOverlay overlay = GameModeOverlay::None) {
    CarController::Boosters.clear();
    for (const std::string& name : boosters) {
      CarController::Boosters.push_back(Assets::Load<Brenwick::Boosters::Booster>("Boosters/" + name + " Booster"));
    }
    GameManager::ChangeRaceMode({}, race, overlay);
    Scenes::Load("Level0");
    game.WaitForScene("Level0");
    // Format turns doubled braces into single ones, so only `{}` is filled in, with kFloor.
    floor = Spawn(Format(
        "{{tag: Ground, layer: ground, at: [0, {}], ChainCollider: {{points: [[-900, 0], [2900, 0]]}}}}", kFloor));
    game.Wait(3);
    car = CarController::Instance;
  }

  // The gas stays pressed afterwards, so a second call carries on from the speed already reached.
  float SpeedAfterGas(float seconds) {
    car->Acceleration();
    game.Wait(seconds);
    return car->Body()->Velocity().x;
  }

  // Every piece gets the same velocity, since wheels left behind would hold the body back; only
  // the body is given a spin.
  void Toss(float upwards, float spin = 0) {
    for (const auto& piece : car->Owner().Parent()->GetAllInTree<RigidBody>()) piece->SetVelocity({0, upwards});
    car->Body()->SetAngularVelocity(spin);
  }

  // `kind` names two components: "AirZone" adds an AirZone and an AirZoneTrigger that refers to
  // it. The box lies at the height of the floor, where the car starts.
  void AddZone(const std::string& kind, const std::string& fields) {
    Spawn(
        Format("{{layer: zone, at: [0, {0}], BoxCollider: {{size: [900, 90], trigger: true}}, {1}: {2}, "
               "{1}Trigger: {{zone: .}}}}",
               kFloor, kind, fields));
  }

  dev::TestTrack game;
  std::shared_ptr<Witness> race = std::make_shared<Witness>();
  Ref<Object> floor;
  Ref<CarController> car;
};

TEST(CarTuning, RatingsAreMeansOfClampedTerms) {
  const CarTuning tuning{.engine{810, 2200},
                         .pullPower{0, 5000},
                         .speed{23.4f, 48},
                         .friction{0.27f, 1.5f},
                         .angularSpeed{385, 150},
                         .airControl{180, 180},
                         .balance{-300, 400},
                         .liftPower{1100, 0},
                         .turboPullPower{0, 1200}};
  EXPECT_FLOAT_EQ(tuning.GetPowerRating(0, 0), 0);
  EXPECT_FLOAT_EQ(tuning.GetPowerRating(10, 5), (0.5f + 1 + 0.5f + 0.25f) / 4);
  EXPECT_FLOAT_EQ(tuning.GetControlRating(20), 0.75f);
  EXPECT_FLOAT_EQ(tuning.GetGripRating(10), 0.5f);
}

TEST_F(CarTest, LevelsBoostersAndSkillsTuneIt) {
  const CarTuning data = CarTuning::Of(0);
  const int increase = Assets::Load<Brenwick::Boosters::UpgradeBooster>("Boosters/Engine Booster")->Increase();
  // The booster adds to the stored level and the result stays within 0 to 20: 19 becomes 20 and
  // -30 becomes 0. TryVehicle ignores the stored 4 and starts from 10.
  const struct {
    int stored;
    GameModeOverlay overlay;
    int expected;
  } cases[] = {{4, GameModeOverlay::None, 4 + increase},
               {19, GameModeOverlay::None, 20},
               {-30, GameModeOverlay::None, 0},
               {4, GameModeOverlay::TryVehicle, 10 + increase}};
  for (const auto& [stored, overlay, expected] : cases) {
    UpgradeCar::SetLevel(UpgradeIdentifier::Engine, 0, stored);
    Start({"Engine"}, overlay);
    EXPECT_EQ(car->MaxSpeed(), data.speed.At(expected)) << stored;
  }

  for (const auto& skill : Assets::LoadAll<Brenwick::Skills::Skill>("Skills")) skill->SetLevel(9);
  Start();
  EXPECT_EQ(CarController::Health(), 120);
  EXPECT_FLOAT_EQ(car->FuelUsage(), data.fuelUsage.min * 0.8f);
  EXPECT_FLOAT_EQ(Physics::Gravity().y, -9.81f * 1.2f);
  // Gravity belongs to the whole of Physics, so the factor of 1.2 has to be taken back when the
  // car is frozen.
  car->Freeze();
  EXPECT_EQ(Physics::Gravity(), Physics::kDefaultGravity);
}

TEST_F(CarTest, EveryCarReachesItsTopSpeedOnTheFlatWithoutTurningOver) {
  for (const int index : dev::TestDrive::Cars()) {
    SCOPED_TRACE(index);
    VehicleSelector::SelectCarIngame(index);
    Start({"Nitro"});
    EXPECT_NEAR(SpeedAfterGas(6), car->MaxSpeed(), 1);
    EXPECT_NEAR(car->Body()->Rotation(), 0, 10);
    const float usualTopSpeed = car->MaxSpeed();
    car->ActivateNitro();
    EXPECT_NEAR(SpeedAfterGas(3), usualTopSpeed * 1.44f, 2);
    EXPECT_FALSE(car->IsDead());
  }
}

// A car stuck on its back or its nose could do nothing but wait for its tank to run dry.
TEST_F(CarTest, HoweverACarFallsThePedalsRightItOrItCrashes) {
  for (const int index : dev::TestDrive::Cars()) {
    VehicleSelector::SelectCarIngame(index);
    Start();
    for (float angle = 60; angle <= 300; angle += 30) {
      car->Respawn();
      const Vec2 pivot = car->Body()->Position();
      for (const auto& piece : car->Owner().Parent()->GetAllInTree<RigidBody>()) {
        // Turns the place of each piece around the body, and puts the body 5.5 above the floor, so
        // that the car keeps its shape however it is tilted.
        piece->SetPosition(Vec2{0, kFloor + 5.5f} + (piece->Position() - pivot).Rotated(angle));
      }
      car->Body()->SetRotation(angle);
      game.Wait(0.5);
      // DeltaAngle takes the shorter way round, so 355 degrees is 5 away from upright, not 355. A
      // crash counts as settled too.
      const auto settled = [&] { return car->IsDead() || std::abs(DeltaAngle(0, car->Body()->Rotation())) < 10; };
      game.TryWaitUntil(settled, 3);
      car->Brake();
      const bool freedByBrake = game.TryWaitUntil(settled, 3);
      // The brake is still held, so this relies on the later pedal winning. After a success with
      // the brake, `||` skips the second wait.
      car->Acceleration();
      EXPECT_TRUE(freedByBrake || game.TryWaitUntil(settled, 5)) << "car " << index << " from " << angle;
      car->ReleaseGas();
      car->ReleaseBrake();
    }
  }
}

TEST_F(CarTest, ThePedalPressedLastWinsAndKeysWorkToo) {
  Start();
  car->Acceleration();
  car->Brake();
  game.Wait(1);
  EXPECT_LT(car->Body()->Velocity().x, -3);
  car->ReleaseBrake();
  game.Wait(2);
  EXPECT_GT(car->Body()->Velocity().x, 3);
  car->ReleaseGas();
  game.Wait(8);
  EXPECT_NEAR(car->Body()->Velocity().x, 0, 0.2);
  Input::FeedKey(Key::Right, true);
  game.Wait(1);
  EXPECT_GT(car->Body()->Velocity().x, 3);
}

TEST_F(CarTest, InTheAirTheGasTurnsItTwiceAsHardAsTheBrake) {
  const auto spinAfter = [&](void (CarController::*pedal)()) {
    Start();
    Toss(20);
    game.Wait(0.5);
    const float before = car->Body()->AngularVelocity();
    (*car.*pedal)();
    game.Wait(0.4);
    return car->Body()->AngularVelocity() - before;
  };
  const float gas = spinAfter(&CarController::Acceleration);
  EXPECT_GT(gas, 30);
  // The minus sign says that the pedals turn the car in opposite directions: 60 for the gas goes
  // with -30 for the brake.
  EXPECT_NEAR(gas / spinAfter(&CarController::Brake), -2, 0.15);
}

TEST_F(CarTest, ZonesSlowPushAndHurtIt) {
  Start();
  const float free = SpeedAfterGas(1.5);
  Start();
  AddZone("AirZone", "{wind: [-200, 0]}");
  EXPECT_LT(SpeedAfterGas(1.5), free - 3);
  Start();
  AddZone("TerrainZone", "{pullPowerMultiplier: 0.5, inertiaBrakeMultiplier: 10, damage: true, damagePeriod: 0.4}");
  EXPECT_LT(SpeedAfterGas(1.5), free - 5);
  // Three full periods of 0.4 s fit into 1.5 s, and each costs one point of 100.
  EXPECT_EQ(CarController::Health(), 97);
}

TEST_F(CarTest, TheShieldStopsDamageForItsTimeAndNoHealthIsOneCrash) {
  Start({"Shield"});
  const float shieldTime = car->ShieldBooster->ActiveTime();
  car->ActivateShield();
  EXPECT_THAT(CarController::Boosters, IsEmpty());
  // The waits place the first hit 0.1 s before the shield ends and the second 0.1 s after.
  game.Wait(shieldTime - 0.1);
  car->Damage(100);
  EXPECT_EQ(CarController::Health(), 100);
  game.Wait(0.2);
  car->Damage(100);
  car->Damage(5);
  EXPECT_EQ(CarController::Health(), 0);
  game.Wait(5);
  EXPECT_EQ(race->endings, 1);
  EXPECT_THAT(race->stops, ElementsAre(StopType::Crashed));
}

TEST_F(CarTest, LandingOnItsRoofCrashesItAndARespawnPutsItBackOnItsWheels) {
  Start();
  Toss(12, 330);
  game.WaitUntil([&] { return car->IsDead(); }, "a crash", 5);
  game.Wait(1.5);
  // Comes before the crash has been reported to the race, and must call that report off.
  car->Respawn();
  game.Wait(3);
  EXPECT_THAT(race->stops, IsEmpty());
  EXPECT_FALSE(car->IsDead());
  EXPECT_NEAR(car->Body()->Rotation(), 0, 3);
  EXPECT_GT(SpeedAfterGas(1), 5);
}

TEST_F(CarTest, TheFirstEmptyTankUsesTheRefillAndTheSecondStopsIt) {
  Start({"Fuel Refill"});
  SpeedAfterGas(3);
  GameManager::Instance->totalFuel = 0;
  game.Wait(3);
  EXPECT_EQ(GameManager::Instance->totalFuel, 100);
  // The booster is used up by now. The stop is not reported at once: none after 1 s, but one after
  // 5.
  GameManager::Instance->totalFuel = 0;
  game.Wait(1);
  EXPECT_THAT(race->stops, IsEmpty());
  game.Wait(4);
  EXPECT_THAT(race->stops, ElementsAre(StopType::FuelEmpty));
  EXPECT_EQ(car->Body()->Velocity(), Vec2{});
}

TEST_F(CarTest, AFinishIsReportedOnceWhateverHappensAfterTheLine) {
  Start();
  race->finishLine = 30;
  car->Acceleration();
  game.WaitUntil([&] { return car->ReachedFinishLine(); }, "the finish", 5);
  car->CrashCar();
  car->TimeUp();
  // With nothing under it the car never comes to rest.
  floor->Destroy();
  for (const auto& collider : Object::Root().GetAllInTree<ChainCollider>()) collider->SetEnabled(false);
  // The ending cannot depend on the car standing still here; it has to come from the passing of
  // time.
  game.Wait(21);
  EXPECT_EQ(race->endings, 1);
  EXPECT_THAT(race->stops, ElementsAre(StopType::Finished));
}

TEST_F(CarTest, ItsSoundsFollowTheSwitchAndEndWithIt) {
  Start();
  EXPECT_FALSE(car->EngineSoundS->IsPlaying());
  Prefs::SetFloat("EngineVolume", 1);
  Start({"Nitro"});
  SpeedAfterGas(1);
  EXPECT_TRUE(car->EngineSoundS->IsPlaying());
  EXPECT_FLOAT_EQ(car->EngineSoundS->Pitch(), 2.4f);
  car->ActivateNitro();
  EXPECT_TRUE(SoundManager::Instance->no2->IsPlaying());
  Start();
  // The nitro sound belongs to the SoundManager and not to the car, so loading the level again has
  // to silence it.
  EXPECT_FALSE(SoundManager::Instance->no2->IsPlaying());
}

TEST_F(CarTest, BreakingThroughLeavesAFractionOfItsSpeed) {
  Start();
  const float speed = SpeedAfterGas(2);
  car->ReleaseGas();
  car->Body()->SetVelocity({});
  // The body was stopped by hand, as a hit would stop it. LimitVelocity first gives it back the
  // speed from before and cuts it only afterwards: 20 is still about 20 here, and below 10 a
  // moment later.
  car->LimitVelocity(0.1f);
  EXPECT_NEAR(car->Body()->Velocity().x, speed, 0.5);
  game.Wait(0.1);
  EXPECT_LT(car->Body()->Velocity().x, speed / 2);
}

TEST_F(CarTest, AWheelUnderTheGroundIsPutBack) {
  Start();
  for (const auto& chain : Object::Root().GetAllInTree<ChainCollider>()) chain->SetEnabled(floor == &chain->Owner());
  const Ref<Object> wheel = Object::Find("Drive_Wheel");
  wheel->SetPosition(wheel->Position() - Vec2{0, 2.5f});
  game.Wait(2);
  EXPECT_TRUE(game.HasLogged("Fixing wheel position"));
  EXPECT_GT(wheel->Position().y, kFloor + 0.9f);
}

TEST_F(CarTest, AFlightIsTimedAndItsFlipsArePaid) {
  // A turn counts only once it is exceeded, in either direction: 720 degrees is one flip, 721 is
  // two.
  for (const auto& [degrees, flips] : {std::pair{350.f, 0}, {360.f, 0}, {-361.f, 1}, {720.f, 1}, {721.f, 2}}) {
    EXPECT_EQ(FlipController::CountFlips(degrees), flips) << degrees;
  }
  Start();
  Toss(4);
  game.Wait(0.2);
  ASSERT_TRUE(ground_trigger_v1::Instance->Flying());
  // Three turns of 360 and 5 degrees to spare, since exactly 1080 would count as two.
  car->Body()->SetRotation(car->Body()->Rotation() + 1085);
  game.Wait(2);
  EXPECT_NEAR(ground_trigger_v1::Instance->LastHangTime(), 0.6, 0.15);
  EXPECT_EQ(MoneyHandler::Coins(), 3 * MoneyHandler::GetEffect("Fly")->coinAmount);
  // Coins are paid for each flip, but experience only once for the flight.
  EXPECT_EQ(MoneyHandler::Experience(), MoneyHandler::GetEffect("Fly")->experience);
}

TEST_F(CarTest, TheCameraHoldsItInPlaceAndShowsEnoughTrackAtTopSpeed) {
  VehicleSelector::SelectCarIngame(15);
  UpgradeCar::SetLevel(UpgradeIdentifier::Engine, 15, 19);
  Start();
  const Ref<Camera> camera = Camera::Main();
  EXPECT_EQ(camera->Owner().Z(), -32);
  const Vec2 onScreen = camera->WorldToViewport(car->Position());
  EXPECT_LT(onScreen.x, 0.35f);
  const float speed = SpeedAfterGas(8);
  EXPECT_EQ(camera->Owner().Z(), -55);
  EXPECT_NEAR(Distance(camera->WorldToViewport(car->Position()), onScreen), 0, 1e-3);
  // The view reaches about 1.5 s ahead of the car: at a speed of 50, that is 75 units.
  EXPECT_NEAR((camera->VisibleRect().max.x - car->Position().x) / speed, 1.5, 0.05);

  SmoothFollow2D::Instance->SetFreeze(true);
  const Vec2 frozenAt = camera->Owner().Position();
  game.Wait(1);
  EXPECT_EQ(camera->Owner().Position(), frozenAt);
}

}  // namespace
