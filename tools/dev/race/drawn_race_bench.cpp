#include <ctime>
#include <fstream>
#include <numeric>

#include "dev/bench.h"
#include "dev/driving/autopilot.h"
#include "engine/render/graphics.h"
#include "engine/render/texture.h"
#include "engine/storage/prefs.h"
#include "shell/debug/cheat_controller.h"
#include "vehicle/car_controller.h"

namespace dev {
namespace {

using namespace engine;

// The process's resident memory, or its peak, in megabytes.
double ResidentMegabytes(std::string_view field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with(field)) return std::stod(line.substr(field.size() + 1)) / 1024;
  }
  return 0;
}

double Seconds(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// A flag race against five rivals, drawn by the software renderer at 1280x720 as in a window: the processor time of
// every thread (the renderer's own included) and the memory that a player's machine gives it.
void MeasureDrawnRace() {
  constexpr int kFrames = 1200;
  Game game({.display = Display::Offscreen, .size = "1280x720"});
  for (const char* key : {"PolicyAccepted", "tutorial show", "is_first_bonus aa", "LmsTutorialShown"}) {
    Prefs::SetInt(key, 1);
  }
  Prefs::SetString("UserName", "Ana");
  game.Do("race last-man-standing 0");
  CheatController::InfiniteFuel = CheatController::DisableCrash = true;
  Graphics::SetMode(Graphics::Mode::EveryFrame);
  CarController::Instance->Owner().Add<Autopilot>(0.3f);
  game.RunFrames(60);

  std::vector<double> walls;
  float worstFill = 0;
  const double cpuStart = Seconds(CLOCK_PROCESS_CPUTIME_ID);
  for (int frame = 0; frame < kFrames; ++frame) {
    walls.push_back(WallMilliseconds([&] { game.RunFrames(); }));
    worstFill = std::max(worstFill, Graphics::Stats().fill);
  }
  const double cpu = (Seconds(CLOCK_PROCESS_CPUTIME_ID) - cpuStart) * 1000 / kFrames;
  std::ranges::sort(walls);
  Report("race_drawn.cpu_all_threads", cpu, "ms");
  Report("race_drawn.wall", std::accumulate(walls.begin(), walls.end(), 0.0) / kFrames, "ms");
  // The rate that the slowest frame in a hundred still keeps up with.
  Report("race_drawn.frame_rate_held", 1000 / walls[walls.size() * 99 / 100], "fps");
  Report("race_drawn.fill", worstFill, "screens");
  Report("race_drawn.resident", ResidentMegabytes("VmRSS:"), "MB");
  Report("race_drawn.pictures", static_cast<double>(Texture::LoadedBytes()) / (1 << 20), "MB");
  Report("race_drawn.resident_peak", ResidentMegabytes("VmHWM:"), "MB");
}

const Registered<Bench> kDrawnRace("race_drawn", {MeasureDrawnRace});

}  // namespace
}  // namespace dev
