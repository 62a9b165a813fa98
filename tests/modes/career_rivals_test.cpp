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
    for (const char* key : {"PolicyAccepted", "tutorial show", "is_first_bonus aa", "UpgradeTutorialPanelShown",
                            "RaceTutorialShown", "TimeTrialTutorialShown", "LmsTutorialShown"}) {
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
    GameModeManager& manager = *GameManager::ActiveManager();
    const auto* rivals = dynamic_cast<const RivalRaceManager*>(&manager);
    std::vector<Crossing> crossings;
    bool driving = false;
    game.WaitUntil(
        [&] {
          for (const Player* racer : rivals ? rivals->PlayersInGame() : RivalRaceManager::Racers()) {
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

// A clean run wins the level; one that stands still for a few seconds at the start does not. A time trial's second
// target, which still wins, is 3 s behind the first.
struct Case {
  int level;
  float stall;
  bool won;
};

class InsaneRivals : public CareerRivals, public testing::WithParamInterface<Case> {};

TEST_P(InsaneRivals, NeedACleanRun) {
  const auto [level, stall, won] = GetParam();
  Launch(2, level);
  EXPECT_EQ(GameManager::SelectedDifficulty, "insane");
  Drive(stall);
  EXPECT_EQ(PlayerPlace() <= CareerScreen::maxWinPlace, won)
      << "level " << level << ": place " << PlayerPlace() << " after " << stall << " s";
}

// Races on the first two maps, the first time trial and the first flag race.
INSTANTIATE_TEST_SUITE_P(OneRaceLevels, InsaneRivals,
                         testing::Values(Case{1, 0, true}, Case{1, 3, false}, Case{2, 0, true}, Case{2, 3, false},
                                         Case{3, 0, true}, Case{3, 3, false}, Case{9, 0, true}, Case{9, 3, false},
                                         Case{11, 0, true}, Case{11, 3, false}, Case{4, 0, true}, Case{4, 2, true},
                                         Case{4, 5, false}, Case{6, 0, true}, Case{6, 3, false}));

}  // namespace
