#pragma once

#include <filesystem>

#include "dev/game.h"
#include "dev/registry.h"
#include "engine/content/node.h"

namespace dev {

// A rule that content must keep. It gets a game of its own with no scene loaded, and throws or logs errors.
struct Check {
  std::function<void(Game&)> run;
};

// Logs a fault of a design file at its line.
template <class... Args>
void Fault(const engine::Node& at, std::string_view pattern, const Args&... args) {
  engine::Log::Error("{}: {}", at.Where(), engine::Format(pattern, args...));
}
// Every key of a design file is known (an unknown one names the nearest known one), and with `all` every known key is
// given. False when one is missing.
bool CheckKeys(const engine::Node& design, const std::vector<std::string>& known, bool all = true);
// Each file's `key` is a number from 0 to count - 1 that no other file has.
void CheckNumbering(const std::vector<const engine::Node*>& files, const std::string& key, int count);

// Runs every check on the content in `folder` (empty: the game's own), each in a process of its own. Throws with
// their faults; returns the names of the checks.
std::string CheckContent(const std::filesystem::path& folder = {});

}  // namespace dev
