/*
 * Checks the static state that carries a race between scenes: the formatting of times, the stack
 * of race modes, weighted draws and the generic save. Most tests need only an EmptyGame or none;
 * the last one starts the real game to follow a change of scene.
 */
#include "race/game_manager.h"

#include "engine/core/paths.h"
#include "engine/scene/scenes.h"
#include "engine/storage/files.h"
#include "modes/adventure/adventure_manager.h"
#include "shell/persistence/generic_save_data.h"
#include "support/test_game.h"

namespace {

TEST(GameModeManagerTest, FormatsTimes) {
  // 65.432 seconds are one minute, 5 seconds and 43 hundredths, cut and not rounded up. There is
  // no field for hours, so 3600 wraps to zero, and values that are not finite or far out of range
  // give zero too.
  const std::pair<float, const char*> cases[] = {
      {65.432f, "01:05:43"}, {3600, "00:00:00"}, {NAN, "00:00:00"}, {INFINITY, "00:00:00"}, {-1e30f, "00:00:00"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(GameModeManager::FormatTimeMSF(seconds), text);
  EXPECT_EQ(GameModeManager::FormatTimeDHMS(engine::Duration::FromHours(2)), "0 days, 02:00:00");
  EXPECT_EQ(GameModeManager::FormatTimeDHMS(engine::Duration::FromHours(26)), "1 day, 02:00:00");
}

TEST(GameManagerTest, PopBringsBackThePushedModeAndLevelOnce) {
  EmptyGame game;
  const auto adventure = AdventureDescriptor::Load();
  const auto manager = adventure->CreateManager();
  GameManager::ChangeRaceMode(adventure, manager, GameModeOverlay::Career);
  GameManager::SetSelectedLevel(4);
  // Saves the mode, manager, overlay and level together; the changes below must not reach the
  // saved set.
  GameManager::PushRaceMode();
  GameManager::ChangeRaceMode(adventure, adventure->CreateManager(), GameModeOverlay::TryVehicle);
  GameManager::SetSelectedLevel(1);

  GameManager::PopRaceMode();
  EXPECT_EQ(GameManager::ActiveManager(), manager);
  EXPECT_EQ(GameManager::ActiveOverlay(), GameModeOverlay::Career);
  EXPECT_EQ(GameManager::SelectedLevel(), 4);

  // Nothing is left on the stack, so this pop clears the mode and the level instead of bringing
  // the first set back again.
  GameManager::PopRaceMode();
  EXPECT_EQ(GameManager::ActiveGameMode(), GameMode::None);
  EXPECT_EQ(GameManager::SelectedLevel(), 0);
}

TEST(GameManagerTest, DrawsByWeight) {
  const std::vector<std::pair<int, float>> choices{{7, 1}, {8, 0}, {9, 3}};
  std::map<int, int> drawn;
  for (int i = 0; i < 4000; ++i) ++drawn[GameManager::Random(choices)];
  // Weight 1 of a total of 4 expects 1000 of 4000 draws. The sum below shows that weight 0 is
  // never drawn.
  EXPECT_NEAR(drawn[7], 1000, 100);
  EXPECT_EQ(drawn[7] + drawn[9], 4000);
  EXPECT_EQ(GameManager::Random(std::span<const float>()), -1);
}

TEST(GameManagerTest, ADamagedGenericSaveIsKeptAsideAndReplaced) {
  EmptyGame game;
  const auto file = engine::Paths::Data() / "GenericSave.dat";
  engine::WriteFile(file, "cut");
  // This first access loads the file, so the damage has to be written before it. The value -1 is
  // that of a fresh save.
  EXPECT_EQ(GameManager::GenericSave().LastQuickTourFinishPlace(), -1);
  EXPECT_TRUE(game.ExpectError("damaged stream"));
  EXPECT_EQ(engine::ReadFile(file.string() + ".damaged"), "cut");
  EXPECT_THAT(engine::ReadFile(file), testing::HasSubstr("GenericSaveData"));
}

TEST(GameManagerTest, ALevelWithNoModeLeadsHome) {
  TestGame game;
  game.Do("pref text UserName Ana");
  game.Wait(1);
  engine::Scenes::Load("Level0");
  game.WaitForScene("Home");
  EXPECT_TRUE(game.ExpectError("no race mode"));
}

}  // namespace
