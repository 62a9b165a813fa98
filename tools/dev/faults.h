#pragma once

#include <filesystem>
#include <functional>
#include <optional>

#include "dev/game.h"

// The pieces of `gravelo-dev faults`: launches of the game on a data folder, and what a player holds after them.
namespace dev::faults {

using Steps = std::vector<std::string>;
using Play = std::function<void(Game&)>;

// Steps as a script has them, one a line.
Steps Lines(std::string_view script);
Steps Then(Steps first, const Steps& second);

// What the player holds, which no fault may take away or pay twice: {"coins", 500}, {"stars", 4}...
using Standing = std::vector<std::pair<std::string, int>>;

// The values that differ, as "coins 500 against 700".
std::string Differences(const Standing& actual, const Standing& expected);

// What the player holds at the end of a launch, and the wall clock then.
struct Outcome {
  Standing standing;
  engine::Date end;
};

// Plays in a launch of its own and quits in good order; errors that hold one of the `excused` pieces may pass.
// `launch` picks the seed, and `start` the wall clock.
Outcome Launch(const std::filesystem::path& data, int launch, const Play& play,
               const std::vector<std::string>& excused = {}, std::optional<engine::Date> start = {});
Outcome Launch(const std::filesystem::path& data, int launch, const Steps& steps,
               const std::vector<std::string>& excused = {}, std::optional<engine::Date> start = {});

// Plays its steps in a launch of its own and ends it there with SIGKILL. Returns the wall clock then.
engine::Date KillAfter(const std::filesystem::path& data, int launch, const Steps& steps);

// From Home to the result of the first race of a career level of two, and of a quick tour's first race.
extern const Steps kCareerFirstResult, kTourFirstResult;

// A job for each moment when a prize is due: the game is killed there, or closed, and launched again.
std::vector<Job> KillsWhenPrizesAreDue(const std::filesystem::path& data);

}  // namespace dev::faults
