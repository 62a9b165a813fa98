/*
 * Plays online races from start to result screen and checks standings, coins, uploads and what
 * happens when the server or the connection fails. The fixture hooks into the local server: a
 * request is logged with its body, then answered from a table of prepared replies, or passed over
 * if none matches. Tests therefore call Answer before the race that should see the reply, and read
 * the log through BodiesOf or Uploads afterwards. The log and the table share one mutex, because
 * the handler and the test body both touch them.
 */
#include <mutex>

#include "economy/popups/game_over_gift_popup.h"
#include "economy/wallet/money_handler.h"
#include "engine/net/http.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/scenes.h"
#include "engine/storage/json.h"
#include "engine/storage/prefs.h"
#include "engine/ui/group.h"
#include "local_server/local_server.h"
#include "modes/common/race_modes.h"
#include "modes/multiplayer/multiplayer_manager.h"
#include "modes/time_trial/time_trial_manager.h"
#include "race/game_manager.h"
#include "race/ghost/ghost.h"
#include "race/ghost/name_tag.h"
#include "race/launcher/championship_loader.h"
#include "race/result/game_over_gui.h"
#include "server/api.h"
#include "shell/debug/cheat_controller.h"
#include "shell/garage/vehicle_selector.h"
#include "shell/home/home_manager.h"
#include "shell/persistence/generic_save_data.h"
#include "shell/popups/loading_screen.h"
#include "support/test_game.h"
#include "vehicle/car_controller.h"

namespace {

using engine::Format;
using engine::Prefs;
using local_server::Reply;
using local_server::Request;

class OnlineRaceTest : public testing::Test {
 protected:
  // The preferences and the handler are in place before the wait for Home, so requests sent while
  // the game starts up are logged too.
  OnlineRaceTest() {
    for (const char* key : {"PolicyAccepted", "tutorial show", "is_first_bonus aa", "RaceTutorialShown",
                            "TimeTrialTutorialShown", "LmsTutorialShown"}) {
      Prefs::SetInt(key, 1);
    }
    Prefs::SetString("UserName", "Ana");
    game.Server().Intercept([this](const Request& request) -> std::optional<Reply> {
      const std::scoped_lock lock(mutex);
      const std::string line = request.method + ' ' + request.target;
      requests.emplace_back(line, request.body);
      // The map is sorted, so if two prepared starts match a line, the shorter one comes first and
      // wins: "POST /opponents" would hide a longer start such as "POST /opponents/x".
      for (const auto& [start, reply] : replies) {
        if (line.starts_with(start)) return reply;
      }
      return std::nullopt;
    });
    game.WaitForScene("Home");
    game.Wait(1);
  }

  // Requests go by the start of their method and path.
  void Answer(const std::string& start, Reply reply) {
    const std::scoped_lock lock(mutex);
    replies[start] = std::move(reply);
  }
  // Returns copies in order of arrival, so back() is the latest body and the caller needs no lock.
  // Requests that got a prepared reply are included, as logging comes before matching.
  std::vector<std::string> BodiesOf(std::string_view start) {
    const std::scoped_lock lock(mutex);
    std::vector<std::string> bodies;
    for (const auto& [line, body] : requests) {
      if (line.starts_with(start)) bodies.push_back(body);
    }
    return bodies;
  }
  // A running total since the fixture was built, not the uploads of the latest race.
  int Uploads() { return engine::Count(BodiesOf("PUT /championships")); }

  void AwaitResult() {
    game.WaitUntil(game_over_GUI::IsShowing, "the result");
    game.Wait(1);
  }
  // The crash falls on the first check at or after the given clock, so the recorded time can be
  // slightly above it; tests compare with a tolerance.
  void CrashAt(float clock) {
    game.WaitUntil([&] { return GameManager::ActiveManager()->RecordingTime() >= clock; }, "the crash");
    CarController::Instance->CrashCar();
  }
  void GoHome() {
    engine::Scenes::Load("Home");
    game.Wait(1);
  }
  // The tap needs the message to be on screen, so this also proves that it appeared. A panel must
  // still be current once the message is closed.
  void ExpectWorkingMenu() {
    game.Wait(1);
    EXPECT_FALSE(LoadingScreen::IsShowing());
    EXPECT_EQ(engine::Scenes::CurrentName(), "Home");
    game.Do("tap NoConnection/OK");
    game.Do("expect no \"NO CONNECTION\"");
    EXPECT_TRUE(HomeManager::Instance->CurrentPanel());
  }

  // Members are destroyed in reverse order, so game goes first. The handler it was given uses the
  // three members above it, and they must outlive it; keep game last.
  std::mutex mutex;
  std::vector<std::pair<std::string, std::string>> requests;
  std::map<std::string, Reply> replies;
  TestGame game;
};

TEST_F(OnlineRaceTest, RivalsCrossTheLineInTheOrderAndAtTheTimesOfTheTable) {
  game.Do("race deferred-race 0 2");
  // The player's car waits at the start until three rivals are in, so fuel is taken out of the
  // picture first.
  CheatController::InfiniteFuel = true;
  const auto& manager = dynamic_cast<RivalRaceManager&>(*GameManager::ActiveManager());
  std::vector<std::pair<const Player*, float>> crossings;
  game.WaitUntil(
      [&] {
        for (const Player* racer : manager.PlayersInGame()) {
          // The condition runs again and again until it holds; without this check a finished rival
          // would be entered once per run and the count of three reached too early.
          const bool known = std::ranges::count(crossings, racer, &std::pair<const Player*, float>::first) > 0;
          if (racer->ReachedFinishLine() && !known) crossings.emplace_back(racer, manager.RecordingTime());
        }
        return crossings.size() == 3;
      },
      "the rivals' finish");
  game.Do("drive");
  AwaitResult();

  for (int i = 0; i < 3; ++i) {
    const auto [rival, seenAt] = crossings[i];
    // seenAt is the clock of the check that noticed the finish, not of the crossing itself, hence
    // the tolerance.
    EXPECT_NEAR(rival->RecordingTime(), seenAt, 0.08f);
    game.Do(Format("expect \"{}. {}\"", i + 1, rival->DisplayName()));
    game.Do(Format("expect \"{}\"", GameModeManager::FormatTimeMSF(rival->RecordingTime())));
  }
  game.Do("expect \"4. Ana\"");
}

TEST_F(OnlineRaceTest, AStartThatFailsLeavesAMessageAndAWorkingMenu) {
  Answer("POST /opponents", {503, R"({"error": "down"})"});
  Answer("POST /time-trial", {503, R"({"error": "down"})"});
  // The modes run in one game, so each start after the first also proves that the failure before
  // it left the menu usable.
  for (const char* mode : {"deferred-race", "last-man-standing", "time-trial"}) {
    game.Do(Format("race {} 0", mode));
    ExpectWorkingMenu();
  }
  EXPECT_TRUE(game.ExpectError("Cannot get"));

  // The connection goes between the start and the fetch; then it is gone before a start behind the loading screen.
  SelectRaceMode(GameMode::DeferredRace, 0, GameModeOverlay::None);
  GameManager::StartGame();
  engine::Http::SetReachable(false);
  ExpectWorkingMenu();
  // With the loading screen already up, ExpectWorkingMenu requires the failed start to take it
  // down again.
  LoadingScreen::Load();
  GameManager::StartGame();
  ExpectWorkingMenu();
}

TEST_F(OnlineRaceTest, ATryOutGivesThePlayersOwnChoiceBackHoweverItEnds) {
  const auto chosen = SelectRaceMode(GameMode::TimeTrial, 2, GameModeOverlay::None);
  const auto tryOut = [] {
    // The push must come before the selection: SelectRaceMode makes the try-out active, and a
    // later push would save that instead of the player's time trial.
    GameManager::PushRaceMode();
    SelectRaceMode(GameMode::DeferredRace, 1, GameModeOverlay::TryVehicle);
    GameManager::StartGame();
  };
  engine::Http::SetReachable(false);
  tryOut();
  // A try-out that can't start has to restore the earlier manager at once, and unlike an ordinary
  // start it shows no message.
  EXPECT_EQ(GameManager::ActiveManager(), chosen);
  game.Do("expect no \"NO CONNECTION\"");

  engine::Http::SetReachable(true);
  tryOut();
  CrashAt(1);
  AwaitResult();
  game.Do("tap \"NEXT\"");
  game.WaitForScene("Home");
  game.Wait(1);
  EXPECT_EQ(GameManager::ActiveManager(), chosen);
  EXPECT_EQ(HomeManager::Instance->CurrentPanel().OrNull(), HomeManager::Instance->GaragePanel().OrNull());
  // The try-out ended in a crash after a real run, yet nothing of it may reach the server.
  EXPECT_EQ(Uploads(), 0);
}

TEST_F(OnlineRaceTest, UnusableRunsFromTheServerAreLeftOut) {
  game.Do("race deferred-race 0");
  // Real opponents are copied and then spoiled in one or two fields, so the rest of the reply
  // stays well formed.
  std::vector<wire::ChampionshipObject> runs = *ChampionshipLoader::Opponents;
  runs[0].data.data = "not Base64!";
  runs[1].data.car = 99;
  runs[1].user.data.name = "Odd car";
  GoHome();
  Answer("POST /opponents", {200, engine::ToJson(wire::GetOpponentsResponse{runs})});
  // The same undecodable run answers this request too. Its frames are of no use, but its runtime
  // is still expected on the result screen below.
  Answer("GET /championships", {200, engine::ToJson(runs[0])});

  game.Do("race deferred-race 0");
  CrashAt(1);
  // One run is dropped for its data, while the one with car 99 still races under its name. That
  // leaves two ghosts, which puts the player third.
  EXPECT_EQ(Ghost::ghosts.size(), 2u);
  AwaitResult();
  game.Do("expect \"Odd car\"");
  game.Do("expect \"3. Ana\"");
  game.Do("expect no \"4. \"");
  game.Do(Format("expect \"{}\"", GameModeManager::FormatTimeMSF(runs[0].data.runtime)));
  EXPECT_TRUE(game.ExpectError("Base64"));
}

TEST_F(OnlineRaceTest, OnlyARunThatBeatsTheStoredOneIsUploaded) {
  const auto uploadsAfter = [&](float clock, int car) {
    game.Do(Format("race deferred-race 0 0 {}", car));
    CrashAt(clock);
    AwaitResult();
    GoHome();
    return Uploads();
  };
  // The expected values are totals, so 0, 1, 1, 2 means that the second and fourth runs were
  // uploaded. Among crashed runs the longer one wins: 1 does not beat the stored 2, but 3 does.
  // The first run lasts as long as the second and differs in its car alone.
  EXPECT_EQ(uploadsAfter(2, 15), 0);
  EXPECT_EQ(uploadsAfter(2, 14), 1);
  EXPECT_EQ(uploadsAfter(1, 0), 1);
  EXPECT_EQ(uploadsAfter(3, 0), 2);

  // The latest upload is the crash at 3. Decoding its frames shows that the recording itself was
  // sent and not just the time.
  const auto run = engine::FromJson<wire::ChampionshipObject::Data>(BodiesOf("PUT /championships").back());
  EXPECT_FALSE(run.finished);
  EXPECT_NEAR(run.runtime, 3, 0.05f);
  EXPECT_GT(GhostData::FromWrapped(run.Bytes()).value().frames.size(), 10u);
}

TEST_F(OnlineRaceTest, ATimeTrialIsWorthWhatTheClockAllowsAndOnlyWithAFinish) {
  Answer("POST /time-trial", {200, R"({"runtime": 4})"});
  struct Case {
    bool finishes;
    float clock;
    // storedStars is the level's best so far, whereas position and coins belong to the race just
    // run. Finishing at 5 against a target of 4 gives place 2 and 2 stars; the later finishes at 8
    // and 10 leave those 2 stars alone.
    int position, storedStars, coins;
  };
  for (const Case& c : {Case{false, 1, 4, 0, 0}, {true, 5, 2, 2, 800}, {true, 8, 3, 2, 600}, {true, 10, 4, 2, 0}}) {
    SCOPED_TRACE(c.clock);
    game.Do("race time-trial 0");
    const auto& trial = dynamic_cast<TimeTrialManager&>(*GameManager::ActiveManager());
    const int before = MoneyHandler::Coins();
    game.WaitUntil([&] { return trial.RecordingTime() >= c.clock; }, "the moment");
    if (c.finishes) {
      // The car is moved beyond the target distance and the finish check called by hand, so the
      // finish falls at the chosen clock however far the car had driven.
      CarController::Instance->Freeze();
      CarController::Instance->Owner().SetPosition(CarController::Instance->Position() +
                                                   engine::Vec2{trial.TargetDistance() + 1, 100});
      CarController::Instance->CheckFinishConditions();
    } else {
      CarController::Instance->CrashCar();
    }
    AwaitResult();
    EXPECT_EQ(trial.GetFinishPosition(), c.position);
    EXPECT_EQ(TimeTrialManager::GetLevelStars("Level0-0"), c.storedStars);
    EXPECT_EQ(MoneyHandler::Coins() - before, c.coins);
    GoHome();
  }
  // Of the four races above, two count towards the nitro gift.
  EXPECT_EQ(GameManager::GenericSave().NitroGiftGameOverCount(), 2);
}

TEST_F(OnlineRaceTest, TheSixthFinishOffersNitro) {
  // Starting from five, a single finish makes six. The offer then sets the count back to zero.
  GameManager::GenericSave().SetNitroGiftGameOverCount(5);
  game.Do("race last-man-standing 0");
  game.Do("drive");
  AwaitResult();
  EXPECT_TRUE(engine::Object::FindComponent<GameOverGiftPopup>());
  EXPECT_EQ(GameManager::GenericSave().NitroGiftGameOverCount(), 0);
}

// Six cars, each of its own page, would take two draw calls apiece; their tags would cover each other at the start.
TEST_F(OnlineRaceTest, AFieldIsDrawnFromOnePageAndItsTagsStackUp) {
  game.Do("race last-man-standing 5");
  game.Do("wait \"GO!\"");
  game.Do("drive for 3");
  std::set<const engine::Texture*> pages;
  std::vector<engine::Object*> cars{&*CarController::Instance->Owner().Parent()};
  for (const engine::Ref<Ghost>& ghost : Ghost::ghosts) cars.push_back(&ghost->Owner());
  // With fewer cars the check for a single page would prove little, so the test stops here.
  ASSERT_EQ(cars.size(), 6u);
  for (engine::Object* car : cars) {
    // Inactive renderers are included, so a hidden part drawn from another page is found as well.
    for (const auto& renderer : car->GetAllInTree<engine::SpriteRenderer>(engine::Include::Inactive)) {
      if (renderer->GetSprite()) pages.insert(&renderer->GetSprite()->Page());
    }
  }
  EXPECT_EQ(pages.size(), 1u);

  // Rivals' tags show once they are a few metres away from the player's car.
  const auto shownTags = [] {
    std::vector<engine::Rect> shown;
    for (const auto& tag : NameTagManager::Instance->Owner().GetAllInTree<NameTag>()) {
      if (tag->Owner().Get<engine::Group>()->Alpha() > 0) shown.push_back(tag->Owner().WorldRect());
    }
    return shown;
  };
  game.WaitUntil([&] { return shownTags().size() >= 3; }, "three tags");
  // The tags are collected again after this pause, so the overlap check uses their current
  // rectangles and not those from the moment the third one appeared.
  game.Wait(0.5);
  const std::vector<engine::Rect> tags = shownTags();
  for (size_t i = 0; i < tags.size(); ++i) {
    for (size_t j = i + 1; j < tags.size(); ++j) EXPECT_FALSE(tags[i].Overlaps(tags[j])) << i << " and " << j;
  }
}

TEST_F(OnlineRaceTest, MultiplayerPicksItsDifficultyByTheTrack) {
  const auto descriptor = GameModeDescriptor::Load(GameMode::Multiplayer).As<MultiplayerDescriptor>();
  // The level set here and the 2 given to CreateManager together make "Level1-2" in the request.
  GameManager::SetSelectedLevel(1);
  GameManager::ChangeRaceMode(descriptor, descriptor->CreateManager(2), GameModeOverlay::None);
  GameManager::StartGame();
  game.WaitUntil(GameManager::RaceStarted, "the start");
  // at(0) throws if no request was sent, which fails the test instead of reading past the end.
  const auto request = engine::FromJson<wire::GetOpponentsRequest>(BodiesOf("POST /opponents").at(0));
  EXPECT_EQ(request.level, "Level1-2");
  EXPECT_EQ(request.category, "random");
  EXPECT_EQ(Ghost::ghosts.size(), 3u);
}

}  // namespace
