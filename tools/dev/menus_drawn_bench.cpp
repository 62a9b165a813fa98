#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "dev/bench.h"
#include "dev/driving/autopilot.h"
#include "engine/core/time.h"
#include "engine/render/graphics.h"
#include "engine/storage/prefs.h"
#include "shell/debug/cheat_controller.h"
#include "shell/home/home_manager.h"
#include "vehicle/car_controller.h"

namespace dev {
namespace {

using namespace engine;

// Processor seconds so far of the game's own threads and of the software renderer's (`llvmpipe-N`), apart: on a machine
// with a graphics card the game's own are nearly all that a menu costs.
struct ThreadSeconds {
  double own = 0;
  double renderer = 0;
};

ThreadSeconds TakeThreadSeconds() {
  ThreadSeconds seconds;
  const double tick = 1.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
  std::error_code error;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
    std::ifstream file(task.path() / "stat");
    std::string line;
    std::getline(file, line);
    // The name, in brackets, may hold spaces; user and system time are the 12th and 13th fields after it.
    const size_t open = line.find('('), close = line.rfind(')');
    if (open == std::string::npos || close == std::string::npos) continue;
    std::istringstream rest(line.substr(close + 1));
    std::string field;
    double user = 0, system = 0;
    for (int index = 1; index <= 13 && rest >> field; ++index) {
      if (index == 12) user = std::stod(field);
      if (index == 13) system = std::stod(field);
    }
    const bool renderer = line.compare(open + 1, 9, "llvmpipe-") == 0;
    (renderer ? seconds.renderer : seconds.own) += (user + system) * tick;
  }
  return seconds;
}

// Reports the cores that the game's own threads and the renderer's kept busy over `frames` at 60 frames a second.
void ReportThreadCores(std::string_view name, const ThreadSeconds& before, int frames) {
  const ThreadSeconds after = TakeThreadSeconds();
  const double seconds = static_cast<double>(frames) / Time::kFramesPerSecond;
  Report(Format("{}.own_cores", name), (after.own - before.own) / seconds, "cores");
  Report(Format("{}.renderer_cores", name), (after.renderer - before.renderer) / seconds, "cores");
}

// The process's peak and present resident memory, as the system counts them: each benchmark runs in a process of its
// own, so the peak is that of reaching and drawing its screen alone.
void ReportMemory(std::string_view name) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    for (const auto& [field, figure] : {std::pair{"VmHWM:", "peak"}, std::pair{"VmRSS:", "resident"}}) {
      if (line.starts_with(field)) {
        Report(Format("{}.{}", name, figure), std::stod(line.substr(std::string_view(field).size())) / 1024, "MB");
      }
    }
  }
}

// A menu left alone, drawn by the software renderer at 1280x720, offscreen or with `--window` in a window on the
// display, at 60 frames a second as in the game: the processor time of every thread, the share of the screen painted
// again a frame, and the rate that the slowest frame in a hundred keeps up with. Frames drawn as fast as they come
// would cost less: the same work costs the renderer's threads more after they have waited for it.
void MeasureIdle(std::string_view name, const std::function<void(Game&)>& reach) {
  constexpr int kFrames = 600;
  Game game({.display = InWindow() ? Display::Window : Display::Offscreen, .size = "1280x720"});
  for (const char* key : {"PolicyAccepted", "tutorial show", "is_first_bonus aa", "UpgradeTutorialPanelShown"}) {
    Prefs::SetInt(key, 1);
  }
  Prefs::SetString("UserName", "Ana");
  Prefs::SetInt("TimesRewarded", 1);
  Prefs::SetString("LastRewardDate", "0");
  game.Do("offers seen");
  game.WaitForScene("Home");
  reach(game);
  Graphics::SetMode(Graphics::Mode::EveryFrame);
  game.RunFrames(60);

  std::vector<double> walls;
  double repainted = 0;
  const ThreadSeconds threads = TakeThreadSeconds();
  const double cpu = ProcessCpuMilliseconds([&] {
    auto next = std::chrono::steady_clock::now();
    for (int frame = 0; frame < kFrames; ++frame) {
      std::this_thread::sleep_until(next += std::chrono::nanoseconds(1'000'000'000 / Time::kFramesPerSecond));
      walls.push_back(WallMilliseconds([&] { game.RunFrames(); }));
      repainted += Graphics::Stats().repainted;
    }
  });
  std::ranges::sort(walls);
  Report(Format("{}.cores", name), cpu / kFrames * Time::kFramesPerSecond / 1000, "cores");
  ReportThreadCores(name, threads, kFrames);
  Report(Format("{}.repainted", name), repainted / kFrames, "screens");
  Report(Format("{}.frame_rate_held", name), 1000 / walls[walls.size() * 99 / 100], "fps");
  ReportMemory(name);
}

// A new player's first race, the tutorial, which the first visit to Home leads to, driven for ten seconds.
void MeasureTutorialMemory() {
  Game game({.display = InWindow() ? Display::Window : Display::Offscreen, .size = "1280x720"});
  Prefs::SetInt("PolicyAccepted", 1);
  Prefs::SetString("UserName", "Ana");
  game.WaitForScene("Level1000");
  CheatController::InfiniteFuel = CheatController::DisableCrash = true;
  Graphics::SetMode(Graphics::Mode::EveryFrame);
  game.Wait(1);
  CarController::Instance->Owner().Add<Autopilot>(0.3f);
  const auto start = std::chrono::steady_clock::now();
  auto next = start;
  while (next - start < std::chrono::seconds(10)) {
    std::this_thread::sleep_until(next += std::chrono::nanoseconds(1'000'000'000 / Time::kFramesPerSecond));
    game.RunFrames();
  }
  ReportMemory("tutorial_drawn");
}

const Registered<Bench> kTutorialDrawn("tutorial_drawn", {MeasureTutorialMemory});

const Registered<Bench> kMenusDrawn[] = {
    {"home_drawn", {[] { MeasureIdle("home_drawn", [](Game& game) { game.Wait(2); }); }}},
    {"garage_drawn", {[] {
       MeasureIdle("garage_drawn", [](Game& game) {
         HomeManager::Instance->OpenGarage(true);
         game.Wait(2);
       });
     }}},
    {"level_up_drawn", {[] {
       MeasureIdle("level_up_drawn", [](Game& game) {
         game.Do("xp 250");
         game.Do("wait \"XP LEVEL 2\"");
         game.Wait(1);
       });
     }}},
    // A new player's first career level won, with the race's coins turning below the dimming.
    {"career_result_drawn", {[] {
       MeasureIdle("career_result_drawn", [](Game& game) {
         for (const char* step : {"reveal Levels/Level1", "tap Levels/Level1", "tap \"START\"", "tap \"RACE!\"",
                                  "wait \"OK\"", "tap \"OK\"", "wait \"Race 1/1\"", "drive", "wait \"NEXT\""}) {
           game.Do(step);
         }
         game.Wait(2);
       });
     }}},
    // A race standing at its start, nobody driving.
    {"race_start_drawn", {[] {
       MeasureIdle("race_start_drawn", [](Game& game) {
         game.Do("race last-man-standing 0");
         game.Wait(2);
       });
     }}},
    {"result_drawn", {[] {
       MeasureIdle("result_drawn", [](Game& game) {
         game.Do("race last-man-standing 0");
         game.Do("drive");
         game.Do("wait \"1st PLACE!\"");
         game.Wait(2);
       });
     }}},
};

}  // namespace
}  // namespace dev
