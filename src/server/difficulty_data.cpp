#include "server/difficulty_data.h"

#include "engine/core/enum.h"
#include "engine/storage/json.h"
#include "race/game_manager.h"
#include "race/game_mode_descriptor.h"

DifficultyData::DifficultyLevelData DifficultyData::GameModeData::GetDifficultyLevelData(
    std::string_view difficulty) const {
  if (difficulty == "normal") return normal;
  if (difficulty == "hard") return hard;
  if (difficulty == "insane") return insane;
  return easy;
}

std::string DifficultyData::ToJson() const { return engine::ToJson(*this); }
DifficultyData DifficultyData::FromJson(std::string_view text) { return engine::FromJson<DifficultyData>(text); }

const DifficultyData::GameModeData* DifficultyData::GetGameDifficultyData(GameModeOverlay overlay,
                                                                          GameMode mode) const {
  if (overlay == GameModeOverlay::QuickTour) return &quickTour;
  if (overlay == GameModeOverlay::Career) return &career;
  return mode == GameMode::WeeklyChallenge ? &weeklyChallenge : nullptr;
}

DifficultyData::DifficultyLevelData DifficultyData::GetDataForCurrentSettings() const {
  const GameModeOverlay overlay = GameManager::ActiveOverlay();
  const GameMode mode = GameManager::ActiveDescriptor() ? GameManager::ActiveDescriptor()->GameMode() : GameMode::None;
  engine::Log::Info("Get firebase difficulty for {0}, {1}, {2}", engine::EnumName(overlay), engine::EnumName(mode),
                    GameManager::SelectedDifficulty);
  const GameModeData* group = GetGameDifficultyData(overlay, mode);
  return group ? group->GetDifficultyLevelData(GameManager::SelectedDifficulty) : DifficultyLevelData();
}
