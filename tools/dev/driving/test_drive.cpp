/*
 * Drives one car along one route in the running game and measures how it went. Run selects car and
 * upgrades, loads the map under a TestDriveMode and lets the held car settle before Go frees it
 * and starts the recorder. It then steps frames until the race ends, progress stops or the ground
 * is gone, and OutcomeOf reads the reason from the state the car is left in. Selection, level and
 * mode are global game state, so runs must follow one another.
 */
#include "dev/driving/test_drive.h"

#include "dev/driving/autopilot.h"
#include "economy/skins/customization.h"
#include "economy/upgrades/upgrade_car.h"
#include "engine/content/design.h"
#include "engine/content/read.h"
#include "engine/content/template.h"
#include "engine/core/random.h"
#include "engine/physics/physics.h"
#include "engine/scene/scenes.h"
#include "race/game_manager.h"
#include "race/ghost/ghost_recorder.h"
#include "shell/garage/vehicle_selector.h"
#include "track/markers/track_markers.h"
#include "vehicle/car_controller.h"

namespace dev {

using namespace engine;

namespace {

constexpr int kSectionCount = 3;
// As long as a countdown, which the car spends settling on its springs.
constexpr float kCountdown = 3;
constexpr float kLongestStandstill = 30;
// A recording goes on past the line until the car has braked.
constexpr float kRunOut = 2;
// Keep this at least Time::kFramesPerSecond: pictures are named by whole seconds, and two within
// one second would share a name.
constexpr int kFramesPerShot = 120;

// The bare rules of a race: a start, a finish, a clock and a draining tank.
class TestDriveMode : public GameModeManager {
 public:
  explicit TestDriveMode(Route route) : route(route) {}

  void Go() {
    raceStarted = true;
    EnableMovement();
  }
  GhostData Recording() const { return activeRecorder->Record(); }

  float TargetDistance() const override { return finishLine - player->Position().x; }
  Vec2 StartPosition() const override {
    if (route.kind == Route::Kind::Section) return TrackStart::GetByID(route.number)->Position();
    return route.kind == Route::Kind::Flags ? LmsTrackStart::Instance->Position()
                                            : AdventureTrackStart::Instance->Position();
  }
  void InitFinishFlag() override { finishLine = Finish().Position().x; }
  void OnCarCreated(const Ref<GhostRecorder>& recorder) override {
    TakeCar(recorder);
    DisableMovement();
  }
  bool FinishConditionsMet(const Player& racer) override { return racer.Position().x >= finishLine; }
  void StartGame() override { Scenes::Load(GameManager::SelectedLevelName()); }
  bool BeforeCarStopped(StopType) override { return false; }
  void AfterCarStopped() override {}

 private:
  // Section and flag markers count from 0, so ten flag nodes end at ID 9. Stars count from 1, so
  // two stars end at marker 1.
  const TrackMarker& Finish() const {
    if (route.kind == Route::Kind::Section) return *TrackEnd::GetByID(route.number);
    if (route.kind == Route::Kind::Flags) return *LmsTrackNode::GetByID(LmsTrackNode::NodeCount() - 1);
    return *AdventureTrackEnd::GetByID(route.number - 1);
  }
  void EnableMovement() override {
    player->UnFreezeMovementX();
    activeRecorder->StartRecording();
  }
  void Update() override {
    // The order of the test matters: while no race runs, the subtraction is skipped and no fuel
    // time passes. With 0.01 s left, a frame of 0.02 s gives -0.01, so the gauge is updated once
    // and a full interval starts again.
    if (!GameManager::RaceRunning() || (fuelTimeLeft -= Time::Delta()) >= 0) return;
    fuelTimeLeft = GameManager::FuelTime;
    GameManager::Instance->UpdateFuelGauge();
  }

  Route route;
  float finishLine = 0;
  float fuelTimeLeft = GameManager::FuelTime;
};

std::vector<int> Indices(const std::string& folder) {
  std::vector<int> indices;
  for (const auto& [file, design] : Design::Get(folder).Entries()) indices.push_back(design["index"].As<int>());
  std::ranges::sort(indices);
  return indices;
}

void Select(int car, int level) {
  VehicleSelector::SelectCarIngame(car);
  Customization::SelectedWheel = Customization::GetWheelIndex(Customization::GetDefaultWheel(car));
  using enum UpgradeIdentifier;
  for (const auto line : {Engine, Suspension, Control, Turbo, Fuel}) UpgradeCar::SetLevel(line, car, level);
}

// The ray starts one unit above the car's position, so a car level with the surface or slightly
// sunk into it still finds the ground.
bool IsAboveGround(const CarController& car) {
  return Physics::CastRay(car.Position() + Vec2{0, 1}, Physics::kDown, 1000).has_value();
}

// The first match wins. A finished car counts as Finished even if it is also dead, and a living
// car above ground can only have run into the standstill limit. A dead car without health is
// Wrecked even when its tank is empty too.
TestDrive::Outcome OutcomeOf(const CarController& car) {
  using enum TestDrive::Outcome;
  if (car.ReachedFinishLine()) return Finished;
  if (!IsAboveGround(car)) return LeftTheWorld;
  if (!car.IsDead()) return Stuck;
  return CarController::Health() == 0 ? Wrecked : CarController::HasFuel() ? Crashed : OutOfFuel;
}

}  // namespace

std::vector<Route> Route::Races(int map) {
  std::vector<Route> races;
  for (int section = 0; section < kSectionCount; ++section) races.push_back({map, Kind::Section, section});
  races.push_back({map, Kind::Flags});
  return races;
}

std::string Route::Name() const {
  if (kind == Kind::Section) return GameModeManager::CreateTrackName(map, number);
  return kind == Kind::Flags ? Format("Level{}_lms", map) : Format("Level{}*{}", map, number);
}

std::vector<int> TestDrive::Maps() { return Indices("maps"); }
std::vector<int> TestDrive::Cars() { return Indices("cars"); }

TestDrive::Result TestDrive::Run(Game& game, const std::filesystem::path& shots) const {
  Select(car, level);
  Random::Seed(1);
  const auto mode = std::make_shared<TestDriveMode>(route);
  GameManager::SetSelectedLevel(route.map);
  GameManager::ChangeRaceMode({}, mode, GameModeOverlay::None);
  mode->StartGame();
  game.WaitForScene(GameManager::SelectedLevelName());
  game.Wait(kCountdown);
  game.ThrowUnexpectedErrors();

  CarController& driven = *CarController::Instance;
  // This asks whether a caution is set, not whether it is zero: a caution of 0 still gets the
  // autopilot.
  if (caution) {
    driven.Owner().Add<Autopilot>(*caution);
  } else {
    driven.Acceleration();
  }
  mode->Go();

  Result result;
  float farthest = driven.Position().x;
  float lastProgress = 0;
  for (int frame = 0; !mode->RaceEnded() && mode->RecordingTime() - lastProgress < kLongestStandstill; ++frame) {
    game.RunFrames();
    if (!shots.empty() && frame % kFramesPerShot == 0) {
      game.Shot(shots / Format("{}-car{}-{:03}.png", route.Name(), car, frame / Time::kFramesPerSecond));
    }
    if (!driven.IsGrounded()) result.airTime += Time::Delta();
    result.lowestFuel = std::min(result.lowestFuel, GameManager::Instance->totalFuel);
    // Progress counts only beyond the farthest point so far, so rocking back and forth does not
    // hold off the limit. If the car reached 50 at 12 s, the loop ends at 42 s unless it passes 51
    // before then.
    if (driven.Position().x > farthest + 1) {
      farthest = driven.Position().x;
      lastProgress = mode->RecordingTime();
    }
    // Only a grounded car is checked, so a jump over a gap does not end the run.
    if (driven.IsGrounded() && !IsAboveGround(driven)) break;
  }
  result.outcome = OutcomeOf(driven);
  result.time = mode->RecordingTime();
  result.x = driven.Position().x;
  result.fuelLeft = GameManager::Instance->totalFuel;
  result.health = CarController::Health();
  // The figures above are taken before this wait, so braking past the line cannot change them,
  // while the recording below includes it.
  if (result.outcome == Outcome::Finished) game.Wait(kRunOut);
  result.recording = mode->Recording();
  game.ThrowUnexpectedErrors();
  return result;
}

// Nothing here calls the server, and naming one keeps the local one from starting.
TestTrack::TestTrack(Display display) : Game({.scene = "", .display = display, .server = "http://127.0.0.1:9"}) {
  for (const std::string name : {"sound", "overlay", "game_controller", "ghost_manager"}) {
    Instantiate("app/" + name)->KeepAcrossScenes();
  }
}

}  // namespace dev
