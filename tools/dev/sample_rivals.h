#pragma once

#include <filesystem>

namespace dev {

// Writes a small rival folder: the track "Level0-0", which is also sprint 0 and the weekly challenge "C1".
// Car 0 needs 60 s with no upgrades and 40 s with all; every run crosses the line at x = kSampleFinish.
void WriteSampleRivals(const std::filesystem::path& folder);

constexpr float kSampleFinish = 1500;

}  // namespace dev
