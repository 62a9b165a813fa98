#include "server/difficulty_data.h"

#include "engine/storage/json.h"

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
