/*
 * Runs the registered benchmarks for the `bench` command and gives them their clocks and output.
 * RunBenches picks them by name and runs them one at a time, and they print their own figures
 * through Report.
 */
#include "dev/bench.h"

#include <ctime>

#include "dev/command.h"

namespace dev {
namespace {

std::string only;
bool inWindow = false;

double Milliseconds(clockid_t clock, const std::function<void()>& work) {
  timespec before{}, after{};
  clock_gettime(clock, &before);
  work();
  clock_gettime(clock, &after);
  // The nanosecond part may be negative: from 1.9 to 2.1 seconds is 1000 - 800 = 200 ms.
  return static_cast<double>(after.tv_sec - before.tv_sec) * 1e3 +
         static_cast<double>(after.tv_nsec - before.tv_nsec) / 1e6;
}

void RunBenches() {
  for (const auto& entry : Registered<Bench>::All()) {
    if (!engine::Contains(entry.first, only)) continue;
    // A child process each, so that what one benchmark leaves in memory cannot colour the next
    // one's figures.
    RunInChild([&] {
      entry.second.run();
      return std::string();
    });
  }
}

const Registered<Command> kBench("bench", {"Measures speed and memory: a line per figure",
                                           {{"--only", &only, "Only benchmarks whose name holds this text"},
                                            {"--window", &inWindow,
                                             "Draws the menus in a window on the display, as a player has them"}},
                                           RunBenches});

}  // namespace

bool InWindow() { return inWindow; }

void Report(std::string_view name, double value, std::string_view unit) {
  // Four significant digits: 16.6789 prints as 16.68.
  Print(engine::Format("{} {:.4g} {}", name, value, unit));
}

double WallMilliseconds(const std::function<void()>& work) { return Milliseconds(CLOCK_MONOTONIC, work); }
double CpuMilliseconds(const std::function<void()>& work) { return Milliseconds(CLOCK_THREAD_CPUTIME_ID, work); }
double ProcessCpuMilliseconds(const std::function<void()>& work) {
  return Milliseconds(CLOCK_PROCESS_CPUTIME_ID, work);
}

}  // namespace dev
