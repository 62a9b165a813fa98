#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/storage/record.h"

namespace local_server {

// The file "index.json" in the folder of rival recordings; docs/online.md says what a good one holds.
struct RivalIndex {
  static constexpr auto kFileName = "index.json";

  // One finished drive.
  struct Run {
    engine::FieldList Fields() {
      return {{"track", track},     {"car", car},     {"engine", engine},
              {"runtime", runtime}, {"clean", clean}, {"file", file}};
    }

    // "Level0-0" or "Level0_lms".
    std::string track;
    int car = 0;
    int engine = 0;
    // Race seconds at the finish line.
    float runtime = 0;
    // Clean runs say what a car can do on a track. The others were held back, to stand in for slower rivals.
    bool clean = true;
    // GhostData::ToWrapped, relative to the index.
    std::string file;
  };

  // Where a leaderboard's race is driven, and in which cars; none listed means any.
  struct Event {
    engine::FieldList Fields() { return {{"track", track}, {"cars", cars}}; }

    std::string track;
    std::vector<int> cars;
  };

  engine::FieldList Fields() {
    return {{"runs", runs}, {"weekly", weekly}, {"sprints", sprints}, {"paints", paints}, {"wheels", wheels}};
  }

  std::vector<Run> runs;
  // By the challenge's unique id.
  std::map<std::string, Event> weekly;
  // By the sprint's index.
  std::vector<Event> sprints;
  // How many paints and wheels every car has. Rivals wear them at random; 0 keeps what was recorded.
  int paints = 0;
  int wheels = 0;
};

}  // namespace local_server
