#include <numeric>

#include "dev/bench.h"
#include "dev/driving/autopilot.h"
#include "engine/render/graphics.h"
#include "engine/scene/scenes.h"
#include "engine/storage/prefs.h"
#include "race/game_manager.h"
#include "shell/debug/cheat_controller.h"
#include "vehicle/car_controller.h"

namespace dev {
namespace {

using namespace engine;

// With three stars there is no finish to end the run early.
void StartEndlessRace(Game& game) {
  Prefs::SetInt("level_stars0", 3);
  game.Do("adventure 0");
  CheatController::InfiniteFuel = CheatController::DisableCrash = true;
}

// Drives the player's car with the autopilot, undrawn, and reports our own time a frame, the worst frame, and the most
// draw calls and fill of a frame, under `name`.
void MeasureDriving(Game& game, const std::string& name, size_t frames) {
  Graphics::SetMode(Graphics::Mode::Dry);
  CarController::Instance->Owner().Add<Autopilot>(0.3f);
  std::vector<double> times;
  FrameStats most;
  while (times.size() < frames && GameManager::RaceRunning()) {
    times.push_back(CpuMilliseconds([&] { game.RunFrames(); }));
    most.drawCalls = std::max(most.drawCalls, Graphics::Stats().drawCalls);
    most.fill = std::max(most.fill, Graphics::Stats().fill);
  }
  std::ranges::sort(times);
  Report(name + ".frame", std::accumulate(times.begin(), times.end(), 0.0) / Count(times), "ms");
  Report(name + ".frame_worst_in_1000", times[times.size() * 999 / 1000], "ms");
  Report(name + ".draw_calls", most.drawCalls, "calls");
  Report(name + ".fill", most.fill, "screens");
}

void MeasureFrames() {
  Game game;
  StartEndlessRace(game);
  MeasureDriving(game, "race", 3000);
}

// The same against five rivals on the map with the most going on.
void MeasureBusiestMap() {
  Game game;
  for (const char* key : {"PolicyAccepted", "tutorial show", "is_first_bonus aa", "LmsTutorialShown"}) {
    Prefs::SetInt(key, 1);
  }
  Prefs::SetString("UserName", "Ana");
  game.Do("race last-man-standing 5");
  game.Do("wait \"GO!\"");
  CheatController::InfiniteFuel = CheatController::DisableCrash = true;
  MeasureDriving(game, "race_busiest", 2000);
}

void MeasureLoad() {
  Game game;
  game.WaitUntil([] { return Scenes::CurrentIndex() > 0; }, "the launch");
  Graphics::SetMode(Graphics::Mode::Dry);
  Report("race.level_load", CpuMilliseconds([&] { game.Do("adventure 0"); }), "ms");
}

void MeasureSpeed() {
  constexpr double kSeconds = 10;
  Game game;
  StartEndlessRace(game);
  for (const int x : {100, 3000}) {
    game.Do(Format("drive caution 30 to {}", x));
    const double milliseconds = CpuMilliseconds([&] { game.Do(Format("drive caution 30 for {}", kSeconds)); });
    Report(Format("race.undrawn_speed_at_{}m", x), kSeconds * 1000 / milliseconds, "x");
  }
}

const Registered<Bench> kBenches[] = {{"race.frames", {MeasureFrames}},
                                      {"race.busiest", {MeasureBusiestMap}},
                                      {"race.load", {MeasureLoad}},
                                      {"race.speed", {MeasureSpeed}}};

}  // namespace
}  // namespace dev
