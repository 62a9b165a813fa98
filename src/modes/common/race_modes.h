#pragma once

#include <memory>

#include "race/game_mode.h"

class GameModeManager;

// Makes a race of a series, or a single one, the active race mode, and gives its manager. Only the deferred race, the
// time trial and the flag race (which has no sections) can be chosen so; any other mode is logged and has no manager.
std::shared_ptr<GameModeManager> SelectRaceMode(GameMode mode, int section, GameModeOverlay overlay);
