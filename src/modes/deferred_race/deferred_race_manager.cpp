/*
 * Starts a deferred race: it asks for rivals matched to the player's car and passes the request to
 * ChampionshipLoader with the level and section. Ghosts, ranking and places come from
 * RivalRaceManager.
 */
#include "modes/deferred_race/deferred_race_manager.h"

#include "economy/wallet/money_handler.h"
#include "engine/content/schema.h"
#include "race/game_manager.h"
#include "race/launcher/championship_loader.h"

ENGINE_ASSET(DeferredRaceDescriptor);

std::shared_ptr<DeferredRaceManager> DeferredRaceDescriptor::CreateManager(int section) const {
  return std::make_shared<DeferredRaceManager>(*this, section);
}

DeferredRaceManager::DeferredRaceManager(const DeferredRaceDescriptor& descriptor, int section)
    : RivalRaceManager(descriptor, section, {.countsTryOuts = false, .restartsInCareer = true, .restartsOnTour = true},
                       {}) {}

void DeferredRaceManager::StartGame() {
  // Building the request also updates the difficulty, so this call does more than read.
  const wire::GetOpponentsRequest request = MatchOpponents(GameManager::SelectedLevelName());
  ReportCareerStart();
  ChampionshipLoader::StartGame(request, LevelBuildIndex(), Section());
}

std::string DeferredRaceManager::SingleRaceDifficulty() const {
  static constexpr const char* kByXPLevel[] = {"easy", "normal", "hard", "insane"};
  // The clamp keeps the index within the four names: XP level 0 or 1 gives "easy", 3 gives "hard",
  // 9 gives "insane".
  return kByXPLevel[engine::Clamp(MoneyHandler::XPLevel(), 1, 4) - 1];
}
