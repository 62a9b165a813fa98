/*
 * Starts a race against rivals requested by a difficulty that follows from the track's level and
 * section.
 */
#include "modes/multiplayer/multiplayer_manager.h"

#include "engine/content/schema.h"
#include "race/game_manager.h"
#include "race/launcher/championship_loader.h"

using engine::Log;

ENGINE_ASSET(MultiplayerDescriptor);

namespace {

// Sections 0 and 1 of level 0 are easy; section 2 of level 0 and sections 0 and 1 of level 1 are
// normal; the rest, such as level 1 section 2, are random.
const char* DifficultyOf(int level, int section) {
  const bool early = section == 0 || section == 1;
  if (level == 0 && early) return "easy";
  return (level == 0 && section == 2) || (level == 1 && early) ? "normal" : "random";
}

}  // namespace

std::shared_ptr<MultiplayerManager> MultiplayerDescriptor::CreateManager(int section) const {
  return std::make_shared<MultiplayerManager>(*this, section);
}

MultiplayerManager::MultiplayerManager(const MultiplayerDescriptor& descriptor, int section)
    : RivalRaceManager(descriptor, section, {.waitsForLoadingScreen = false, .uploadsEveryCar = true},
                       {.sparesPlayersSpecial = false, .fallsBack = false}) {}

void MultiplayerManager::StartGame() {
  // Goes by the selected level, which must therefore be set before the race starts.
  const char* difficulty = DifficultyOf(GameManager::SelectedLevel(), Section());
  Log::Info("levelIndex: {}", GameManager::SelectedLevel());
  Log::Info("Section: {}", Section());
  Log::Info("selectedDifficulty: {}", difficulty);
  ChampionshipLoader::StartGame(EqualOpponents(GameManager::SelectedLevelName(), difficulty), LevelBuildIndex(),
                                Section());
}
