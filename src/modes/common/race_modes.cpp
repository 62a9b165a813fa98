/*
 * Loads the mode's descriptor, lets its concrete type decide which manager is built, and hands
 * both to GameManager together with the overlay.
 */
#include "modes/common/race_modes.h"

#include "engine/core/enum.h"
#include "modes/deferred_race/deferred_race_manager.h"
#include "modes/last_man_standing/last_man_standing_manager.h"
#include "modes/time_trial/time_trial_manager.h"
#include "race/game_manager.h"

std::shared_ptr<GameModeManager> SelectRaceMode(GameMode mode, int section, GameModeOverlay overlay) {
  const engine::Ref<GameModeDescriptor> descriptor = GameModeDescriptor::Load(mode);
  std::shared_ptr<GameModeManager> manager;
  // Each cast gives null for another type, so the first that fits makes the manager.
  if (const auto race = descriptor.As<DeferredRaceDescriptor>()) {
    manager = race->CreateManager(section);
  } else if (const auto trial = descriptor.As<TimeTrialDescriptor>()) {
    manager = trial->CreateManager(section);
  } else if (const auto flags = descriptor.As<LastManStandingDescriptor>()) {
    manager = flags->CreateManager();
  } else {
    engine::Log::Error("Unhandled game mode: {}", engine::EnumName(mode));
  }
  // Reached for an unhandled mode too, with a null manager, which callers must expect.
  GameManager::ChangeRaceMode(descriptor, manager, overlay);
  return manager;
}
