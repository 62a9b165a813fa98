// GameManager's static side: what the menus chose, and what is kept from one race to the next.

#include <numeric>

#include "engine/core/enum.h"
#include "engine/core/paths.h"
#include "engine/core/random.h"
#include "engine/storage/prefs.h"
#include "modes/adventure/adventure_manager.h"
#include "modes/career/career.h"
#include "modes/quick_tour/quick_tour.h"
#include "race/game_manager.h"
#include "shell/map_list/map_data.h"
#include "shell/persistence/binary_serializer.h"
#include "shell/persistence/generic_save_data.h"

using engine::Log;
using engine::Prefs;

namespace {

constexpr auto kSelectedLevelKey = "SelectedLevel";

// Empty until GenericSave is first called; Save does nothing before that.
std::optional<GenericSaveData> genericSave;

std::filesystem::path GenericSaveFile() { return engine::Paths::Data() / "GenericSave.dat"; }
std::string StarsKey(int level) { return engine::Format("level_stars{}", level); }

std::string_view ModeName(const engine::Ref<GameModeDescriptor>& descriptor) {
  return descriptor ? engine::EnumName(descriptor->GameMode()) : "null";
}

}  // namespace

GameManager::RaceMode GameManager::pushed;

GameMode GameManager::ActiveGameMode() { return ActiveDescriptor() ? ActiveDescriptor()->GameMode() : GameMode::None; }

GameModeManager& GameManager::Mode() {
  if (!ActiveManager()) throw engine::Error("No race mode is active");
  return *ActiveManager();
}

void GameManager::ChangeRaceMode(engine::Ref<GameModeDescriptor> descriptor, std::shared_ptr<GameModeManager> manager,
                                 GameModeOverlay overlay) {
  // Drops the previous mode's references, which may destroy it. A caller running inside that mode
  // must therefore hold a pointer of its own, as StartGame does.
  Active() = {std::move(descriptor), std::move(manager), overlay};
}

// Copies the active mode and leaves it in force. A second push overwrites the first, and a level
// that was never chosen is kept as 1.
void GameManager::PushRaceMode() {
  Log::Info("Pushed race mode: {0}", ModeName(ActiveDescriptor()));
  PushedSelectedLevel = Prefs::GetInt(kSelectedLevelKey, 1);
  pushed = Active();
}

void GameManager::PopRaceMode() {
  if (ActiveDescriptor()) {
    Log::Info("Popped race mode: {0} -> {1}", ModeName(ActiveDescriptor()), ModeName(pushed.descriptor));
  }
  // Both exchanges empty the slot, so each push serves one pop. A pop with nothing pushed would
  // select level 0 and leave no active mode.
  SetSelectedLevel(std::exchange(PushedSelectedLevel, 0));
  Active() = std::exchange(pushed, {});
}

namespace {

// After an app start: the saved quick tour, else the saved career run, else the adventure. A file that cannot be read
// leaves no record after its load, and the next choice is taken.
bool ResumeSavedTour() {
  if (!QuickTour::SaveFileExists()) return false;
  if (!QuickTour::Data) QuickTour::Load();
  if (!QuickTour::Data) return false;
  QuickTour::UpdateRaceMode();
  // Having a record is not enough: the tour counts as resumed only if UpdateRaceMode left a mode
  // active. Otherwise StartGame goes on to the career.
  return GameManager::ActiveManager() != nullptr;
}

bool ResumeSavedCareer() {
  if (!Career::SaveFileExists()) return false;
  if (!Career::Data) Career::Load();
  if (!Career::Data) return false;
  Career::Data->UpdateRaceMode();
  return GameManager::ActiveManager() != nullptr;
}

}  // namespace

void GameManager::StartGame() {
  // The checks run from left to right and stop at the first success, so an active mode keeps the
  // save files from being looked at, and a tour wins over a career.
  if (!ActiveManager() && !ResumeSavedTour() && !ResumeSavedCareer()) {
    const auto adventure = AdventureDescriptor::Load();
    ChangeRaceMode(adventure, adventure->CreateManager(), GameModeOverlay::None);
  }
  // The mode may change the selection, and must outlive its own call.
  const std::shared_ptr manager = ActiveManager();
  manager->StartGame();
}

int GameManager::SelectedLevel() { return Prefs::GetInt(kSelectedLevelKey); }

void GameManager::SetSelectedLevel(int level) {
  Log::Info("Select level: {}", level);
  Prefs::SetInt(kSelectedLevelKey, level);
}

int GameManager::GetLevelStars(int level) { return Prefs::GetInt(StarsKey(level)); }

void GameManager::SetLevelStars(int level, int stars) {
  // Must run before the new value is stored, because it looks for the step from 2 stars to 3.
  // Gaining the third star again does not set the index.
  if (GetLevelStars(level) == 2 && stars > 2) map_data::UnlimitedPopupLevelIndex = level;
  Prefs::SetInt(StarsKey(level), stars);
}

// Loads the record on first use and then hands out the same one, so changes made through the
// reference are what Save writes.
GenericSaveData& GameManager::GenericSave() {
  if (!genericSave && engine::FileExists(GenericSaveFile())) {
    engine::Guarded([] {
      genericSave = BinarySerializer::Deserialize<GenericSaveData>(GenericSaveFile());
      if (!genericSave) throw engine::Error("{} holds no record", GenericSaveFile().string());
    });
  }
  // With no file, or one that gave no record, a fresh record is made and written at once,
  // replacing what was there.
  if (!genericSave) {
    genericSave.emplace();
    Save();
  }
  return *genericSave;
}

void GameManager::Save() {
  if (genericSave) BinarySerializer::Serialize(*genericSave, GenericSaveFile());
}

// The bound is inclusive: a chance of 0.25 hits on a draw of up to 0.25. A negative chance never
// hits.
bool GameManager::Chance(float chance) { return chance >= 0 && engine::Random::Float() <= chance; }

int GameManager::Random(std::span<const float> weights) {
  const float drawn = engine::Random::Float(0, std::accumulate(weights.begin(), weights.end(), 0.0f));
  float sum = 0;
  for (int index = 0; index < engine::Count(weights); ++index) {
    // Weights 1, 3 and 6 give running sums 1, 4 and 10, so a draw of 3.5 picks index 1. The sums
    // are added in the same order as the total above, so rounding cannot leave the last one short
    // of it.
    sum += weights[index];
    if (drawn <= sum) return index;
  }
  return -1;
}
