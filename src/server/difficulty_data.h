#pragma once

#include <string>
#include <string_view>

#include "engine/storage/record.h"
#include "race/game_mode.h"

// The remotely set strength of opponents: what is added to the player's upgrade levels when asking for them.
struct DifficultyData {
  struct DifficultyLevelData {
    engine::FieldList Fields() { return {{"engineOffset", engineOffset}, {"controlOffset", controlOffset}}; }

    int engineOffset = 0;
    int controlOffset = 0;
  };

  struct GameModeData {
    engine::FieldList Fields() {
      return {{"easy", easy}, {"normal", normal}, {"hard", hard}, {"insane", insane}, {"random", random}};
    }
    // Any word but the four gives `easy`.
    DifficultyLevelData GetDifficultyLevelData(std::string_view difficulty) const;

    DifficultyLevelData easy;
    DifficultyLevelData normal;
    DifficultyLevelData hard;
    DifficultyLevelData insane;
    DifficultyLevelData random;
  };

  engine::FieldList Fields() {
    return {{"career", career}, {"quickTour", quickTour}, {"weeklyChallenge", weeklyChallenge}};
  }
  std::string ToJson() const;
  // Throws for a text that cannot be read.
  static DifficultyData FromJson(std::string_view text);

  // Null for a race that gets no offsets.
  const GameModeData* GetGameDifficultyData(GameModeOverlay overlay, GameMode mode) const;
  // The offsets for the active race mode and the selected difficulty.
  DifficultyLevelData GetDataForCurrentSettings() const;

  GameModeData career;
  GameModeData quickTour;
  GameModeData weeklyChallenge;
};
