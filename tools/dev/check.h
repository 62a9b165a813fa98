#pragma once

#include "dev/game.h"
#include "dev/registry.h"

namespace dev {

// A rule that content must keep. It gets a game of its own with no scene loaded, and throws or logs errors.
struct Check {
  std::function<void(Game&)> run;
};

}  // namespace dev
