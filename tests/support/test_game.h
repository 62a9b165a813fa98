#pragma once

#include <gmock/gmock.h>

#include "dev/game.h"
#include "engine/content/blueprint.h"
#include "engine/content/substitute.h"
#include "engine/storage/prefs.h"

// The real game on a temporary data folder. An error in its log fails the test, unless ExpectError excuses it.
class TestGame : public dev::Game {
 public:
  using Game::Game;
  ~TestGame() {
    Quit();
    EXPECT_THAT(UnexpectedErrors(), testing::IsEmpty());
  }
};

// The runtime and the real content, with no scene loaded.
class EmptyGame : public TestGame {
 public:
  explicit EmptyGame(engine::Display display = engine::Display::None) : TestGame({.scene = "", .display = display}) {}
};

// A returning player: past the policy, the name and the welcome gift, with today's deal seen, so that Home opens
// on the level selector. Its launch, `Launch`, waits for Home to settle.
class AtHome : public testing::Test {
 protected:
  AtHome() {
    for (const char* key : {"PolicyAccepted", "tutorial show", "is_first_bonus aa"}) engine::Prefs::SetInt(key, 1);
    engine::Prefs::SetString("UserName", "Ana");
    engine::Prefs::SetInt("LastShownDailyDeal", 1000);
  }

  void Launch() {
    game.WaitForScene("Home");
    game.Wait(2);
  }

  TestGame game;
};

// Builds objects from a description, as in a template file.
inline engine::Ref<engine::Object> Spawn(const std::string& yaml, const engine::Ref<engine::Object>& parent = {}) {
  using namespace engine;
  return Blueprint::Place(Blueprint::From(Substitute(Node::Parse(yaml), {}))->Build(), parent);
}
