#pragma once

#include <fstream>

#include "dev/script.h"

namespace dev {

// Plays at random for `seconds` of game time, writing each step to `script` before it is taken.
// Fails as a script does, and also on a negative balance.
void PlayAtRandom(Game& game, std::ofstream& script, uint64_t seed, double seconds);

// The steps that a new or an advanced player's script starts with, as tests/play/common has them.
std::vector<std::string> PlayerSteps(bool advanced);

}  // namespace dev
