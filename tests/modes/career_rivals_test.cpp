// The rivals of a career race, as the player meets them: through the map, the garage and the result.

#include "dev/driving/autopilot.h"
#include "engine/storage/prefs.h"
#include "modes/career/career.h"
#include "modes/career/career_screen.h"
#include "modes/common/race_modes.h"
#include "modes/common/rival_race_manager.h"
#include "race/game_manager.h"
#include "race/game_mode_manager.h"
#include "race/player.h"
#include "race/result/game_over_gui.h"
#include "shell/debug/cheat_controller.h"
#include "support/test_game.h"
#include "vehicle/car_controller.h"

namespace {

using engine::Format;

struct Crossing {
  const Player* racer;
  float at;
};

class CareerRivals : public testing::Test {
 protected:
  // A one-race level with this many stars, the levels before it won: none races "easy" rivals, two "insane" ones.
  void Launch(int stars, int level = 1) {
    for (const char* key :
         {"PolicyAccepted", "tutorial show", "is_first_bonus aa", "UpgradeTutorialPanelShown", "RaceTutorialShown"}) {
      engine::Prefs::SetInt(key, 1);
    }
    engine::Prefs::SetString("UserName", "Ana");
    for (int i = 0; i < level - 1; ++i) CareerScreen::OnLevelFinished(i, true, 1, 60, 0, 0, 0);
    for (int i = 0; i < stars; ++i) CareerScreen::OnLevelFinished(level - 1, true, 1, 60, 0, 0, 0);
    game.WaitForScene("Home");
    game.Do("wait no \"CONNECTING\"");
    game.Do(Format("reveal Levels/Level{}", level));
    game.Do(Format("tap Levels/Level{}", level));
    for (const char* step : {"tap \"START\"", "tap \"RACE!\"", "wait \"Race 1/1\""}) game.Do(step);
    game.WaitUntil([] { return CarController::Instance && GameManager::RaceRunning(); }, "the start");
  }

  // Car 0 without upgrades stands still for `stall` seconds, then the autopilot drives it. Returns who crossed the
  // line when, in order, until the result shows.
  std::vector<Crossing> Drive(float stall) {
    const auto& manager = dynamic_cast<RivalRaceManager&>(*GameManager::ActiveManager());
    std::vector<Crossing> crossings;
    bool driving = false;
    game.WaitUntil(
        [&] {
          for (const Player* racer : manager.PlayersInGame()) {
            if (racer->ReachedFinishLine() && !std::ranges::count(crossings, racer, &Crossing::racer)) {
              crossings.push_back({racer, manager.RecordingTime()});
            }
          }
          if (!driving && manager.RecordingTime() >= stall) {
            CarController::Instance->Owner().Add<dev::Autopilot>(0.0f);
            driving = true;
          }
          return game_over_GUI::IsShowing();
        },
        "the result", 300);
    game.Wait(1);
    return crossings;
  }

  int PlayerPlace() const { return Career::Data->Races().at(0).FinishPlace(); }

  TestGame game;
};

TEST_F(CareerRivals, CrossTheLineInTheOrderAndAtTheTimesOfTheResult) {
  Launch(0);
  EXPECT_EQ(GameManager::SelectedDifficulty, "easy");
  CheatController::InfiniteFuel = true;
  const std::vector<Crossing> crossings = Drive(100);
  ASSERT_EQ(crossings.size(), 4);
  for (int i = 0; i < 4; ++i) {
    const auto [racer, seenAt] = crossings[i];
    EXPECT_NEAR(racer->RecordingTime(), seenAt, 0.08f);
    const std::string name = racer->IsLocalPlayer() ? "Ana" : racer->DisplayName();
    game.Do(Format("expect \"{}. {}\"", i + 1, name));
    game.Do(Format("expect \"{}\"", GameModeManager::FormatTimeMSF(racer->RecordingTime())));
  }
  EXPECT_TRUE(crossings.back().racer->IsLocalPlayer());
  EXPECT_EQ(PlayerPlace(), 4);
}

TEST_F(CareerRivals, EasyOnesLoseToTheFirstCarWithoutUpgrades) {
  Launch(0);
  const std::vector<Crossing> crossings = Drive(0);
  ASSERT_FALSE(crossings.empty());
  EXPECT_TRUE(crossings.front().racer->IsLocalPlayer());
  EXPECT_EQ(PlayerPlace(), 1);
}

// On each map so far, a clean run wins the level; one that loses three seconds at the start does not.
class InsaneRivals : public CareerRivals, public testing::WithParamInterface<std::pair<int, float>> {};

TEST_P(InsaneRivals, NeedACleanRun) {
  const auto [level, stall] = GetParam();
  Launch(2, level);
  EXPECT_EQ(GameManager::SelectedDifficulty, "insane");
  Drive(stall);
  EXPECT_EQ(PlayerPlace() <= CareerScreen::maxWinPlace, stall == 0) << "after a stall of " << stall << " s";
}

INSTANTIATE_TEST_SUITE_P(OneRaceLevels, InsaneRivals,
                         testing::Values(std::pair{1, 0.0f}, std::pair{1, 3.0f}, std::pair{2, 0.0f}, std::pair{2, 3.0f},
                                         std::pair{3, 0.0f}, std::pair{3, 3.0f}, std::pair{9, 0.0f}, std::pair{9, 3.0f},
                                         std::pair{11, 0.0f}, std::pair{11, 3.0f}));

}  // namespace
