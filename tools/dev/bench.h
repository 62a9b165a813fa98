#pragma once

#include "dev/game.h"
#include "dev/registry.h"

namespace dev {

// Runs in a process of its own, starts whatever game it needs, and reports its figures.
struct Bench {
  std::function<void()> run;
};

void Report(std::string_view name, double value, std::string_view unit);
// Whether `--window` asks for a real window, where a benchmark can have one.
bool InWindow();

double WallMilliseconds(const std::function<void()>& work);
// The calling thread's processor time, which other programs on the machine hardly change.
double CpuMilliseconds(const std::function<void()>& work);
// The whole process's, every thread's, a software renderer's included.
double ProcessCpuMilliseconds(const std::function<void()>& work);

}  // namespace dev
