#pragma once

#include <optional>

#include "dev/game.h"
#include "race/ghost/ghost_data.h"

namespace dev {

// A stretch of a map between two of its markers.
struct Route {
  enum class Kind { Section, Flags, Stars };

  // Its three sections and its flag course.
  static std::vector<Route> Races(int map);
  // The server's name for a race: "Level3-1", "Level3_lms". An adventure is "Level3*2".
  std::string Name() const;

  int map = 0;
  Kind kind = Kind::Section;
  // Which section, or how many stars.
  int number = 0;
};

// One run of the autopilot in the real game, with fuel, damage and crashes.
struct TestDrive {
  enum class Outcome { Finished, Crashed, Wrecked, OutOfFuel, Stuck, LeftTheWorld };

  struct Result {
    Outcome outcome = Outcome::Stuck;
    float time = 0;
    // Where it ended.
    float x = 0;
    float lowestFuel = 100;
    float fuelLeft = 0;
    float airTime = 0;
    int health = 0;
    GhostData recording;
  };

  // The indices of the maps, without the tutorial, and of the cars. They need no running game.
  static std::vector<int> Maps();
  static std::vector<int> Cars();

  // In a TestTrack, any number of times, the tutorial last. With `shots`, a picture of every few seconds goes into that
  // folder.
  Result Run(Game& game, const std::filesystem::path& shots = {}) const;

  Route route;
  int car = 0;
  // Of all five upgrade lines.
  int level = 0;
  // None holds the gas down.
  std::optional<float> caution = 0;
};

// The game with no menus and no server: only what a race needs.
class TestTrack : public Game {
 public:
  explicit TestTrack(engine::Display display = engine::Display::None);
};

}  // namespace dev
