#pragma once

#include <gmock/gmock.h>

#include "dev/game.h"
#include "engine/content/blueprint.h"
#include "engine/content/substitute.h"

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

// Builds objects from a description, as in a template file.
inline engine::Ref<engine::Object> Spawn(const std::string& yaml, const engine::Ref<engine::Object>& parent = {}) {
  using namespace engine;
  return Blueprint::Place(Blueprint::From(Substitute(Node::Parse(yaml), {}))->Build(), parent);
}
