// The command `drive`, which tests cars against maps, and the script step of the same name.

#include "dev/command.h"
#include "dev/driving/autopilot.h"
#include "dev/driving/test_drive.h"
#include "dev/script.h"
#include "engine/core/enum.h"
#include "race/game_manager.h"
#include "track/level.h"
#include "vehicle/car_controller.h"

namespace dev {
namespace {

using namespace engine;

// Means that no choice was made, so it can't serve as the number of a map or car.
constexpr int kAll = -1;
constexpr int kLongestRace = 900;

// The command's arguments point into this one object. RoutesOf, DriveTable and Row read it.
struct DriveOptions {
  int map = kAll;
  int car = kAll;
  int level = 10;
  int caution = 0;
  std::string track;
  bool adventure = false;
  bool gas = false;
  bool strict = false;
  std::string shots;
} options;

// Without a choice the list comes back as it is; otherwise it shrinks to the chosen number, which
// must be in it.
std::vector<int> Chosen(int choice, std::vector<int> all, std::string_view what) {
  if (choice == kAll) return all;
  if (!std::ranges::count(all, choice)) throw Error("there is no {} {}", what, choice);
  return {choice};
}

std::vector<Route> RoutesOf(int map) {
  // The tutorial has this one route, whatever --adventure says.
  if (map == Level::kTutorialIndex) return {{map, Route::Kind::Stars, 1}};
  return options.adventure ? std::vector<Route>{{map, Route::Kind::Stars, 3}} : Route::Races(map);
}

std::string Row(const TestDrive& drive) {
  TestTrack game(options.shots.empty() ? Display::None : Display::Offscreen);
  const TestDrive::Result result = drive.Run(game, options.shots);
  return Format("{:<12}{:>4}{:>6}  {:<13}{:>6.0f}{:>7.1f}{:>6.0f}{:>7.0f}{:>6.1f}{:>7}", drive.route.Name(), drive.car,
                drive.level, EnumName(result.outcome), result.x, result.time, result.fuelLeft, result.lowestFuel,
                result.airTime, result.health);
}

// Each run has a process to itself, so a row comes out the same whatever else is driven.
void DriveTable() {
  std::vector<int> maps = TestDrive::Maps();
  // Added before Chosen looks at the list, so that --map accepts the tutorial's number as well.
  maps.push_back(Level::kTutorialIndex);
  std::vector<Job> jobs;
  for (const int map : Chosen(options.map, maps, "map")) {
    for (const Route& route : RoutesOf(map)) {
      if (!Contains(route.Name(), options.track)) continue;
      for (const int car : Chosen(options.car, TestDrive::Cars(), "car")) {
        // The option is a percentage and the pilot wants a fraction: 25 becomes 0.25.
        TestDrive drive{route, car, options.level, static_cast<float>(options.caution) / 100};
        if (options.gas) drive.caution.reset();
        // Copies the drive, since the loop's variable is gone by the time the jobs run.
        jobs.push_back([drive] { return Row(drive); });
      }
    }
  }
  // Chosen has already refused an unknown map, so what remains is a --track that fits no route. A
  // wrong --car is noticed only once a route fits.
  if (jobs.empty()) throw Error("no track is named like \"{}\"", options.track);

  Print("track        car level  outcome           x   time  fuel lowest   air health");
  int finished = 0;
  for (const std::string& row : RunInChildren(jobs)) {
    Print(row);
    // The row's text is all that a job hands back, so finished runs are counted by the outcome's
    // name in it. Row must keep printing that name.
    finished += Contains(row, EnumName(TestDrive::Outcome::Finished));
  }
  Print(Format("{} of {} finished", finished, jobs.size()));
  // Comes after the table and the total, so that a strict failure still shows which runs fell
  // short.
  if (options.strict && finished < Count(jobs)) throw Error("not every run finished");
}

const Registered<Command> kDriveCommand(
    "drive", {"The autopilot drives each car over each track",
              {{"--map", &options.map, "Only this map"},
               {"--track", &options.track, "Only tracks whose name contains this, such as Level2-1 or lms"},
               {"--car", &options.car, "Only this car"},
               {"--level", &options.level, "The level of all five upgrades, 0 to 19 (default 10)"},
               {"--caution", &options.caution, "From 0, flat out (the default), to 100"},
               {"--adventure", &options.adventure, "Drive to the third star instead of the races"},
               {"--gas", &options.gas, "Only hold the gas down"},
               {"--strict", &options.strict, "Fail unless every run finishes"},
               {"--shots", &options.shots, "A folder for a screenshot of every two seconds"}},
              DriveTable});

// drive [caution PERCENT] [to X | for SECONDS]
void DriveStep(Game& game, const Words& line) {
  // `drive caution 40 to 120` gives a caution of 0.4 and leaves `to 120` as the words to read
  // next.
  const bool careful = line.Is(0, "caution");
  const float caution = careful ? line.Number(1) / 100 : 0;
  const Words words = careful ? line.Rest().Rest() : line;
  if (words.Count() > 0 && !words.Is(0, "to") && !words.Is(0, "for")) throw Error("drive has no \"{}\"", words[0]);
  // A limit that was not given is infinite, so its comparison below never comes true. A plain
  // `drive` then ends with the race or with the car.
  const float never = std::numeric_limits<float>::infinity();
  const float x = words.Is(0, "to") ? words.Number(1) : never;
  const float seconds = words.Is(0, "for") ? words.Number(1) : never;

  game.WaitUntil([] { return CarController::Instance && GameManager::RaceRunning(); }, "the start of a race");
  const Ref<CarController> car = CarController::Instance;
  const Ref<Autopilot> autopilot = car->Owner().Add<Autopilot>(caution);
  // Taken after the wait for the start, so `for 5` counts from when the car can drive.
  const double end = Time::Real() + seconds;
  // The test for a vanished car must stay first, because the position is read through the same
  // reference.
  game.WaitUntil([&] { return !car || GameManager::RaceEnded() || car->Position().x >= x || Time::Real() >= end; },
                 "the end of the race", kLongestRace);
  // The autopilot may have gone together with its car. If not, it is removed so that later steps
  // of the script have the pedals to themselves.
  if (autopilot) autopilot->DestroyComponent();
  game.RunFrames();
}

const Registered<Step> kDriveStep("drive", DriveStep);

}  // namespace
}  // namespace dev
