#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "local_server/rival_index.h"

namespace local_server {

constexpr int kTopLevel = 19;

// The recorded runs of one track.
struct Track {
  // A clean run's time, which never rises with `engine`. The nearest recorded car stands in for a missing one.
  float CleanTime(int car, int engine) const;

  // At least one is clean.
  std::vector<RivalIndex::Run> runs;
};

// What a level id means.
struct Level {
  enum class Kind { Race, Event, Stars, Distance };

  Kind kind;
  // For a race or an event.
  const Track* track = nullptr;
  std::vector<int> cars;
};

// The rival index, checked and arranged by track.
class Tracks {
 public:
  // A folder without an index holds no tracks. Throws for a bad index.
  explicit Tracks(std::filesystem::path folder);

  // Refuses an id that names nothing.
  Level Find(std::string_view id) const;
  std::string Recording(const RivalIndex::Run& run) const;
  int Paints() const { return index.paints; }
  int Wheels() const { return index.wheels; }

 private:
  const RivalIndex::Event* FindEvent(std::string_view id) const;

  std::filesystem::path folder;
  RivalIndex index;
  std::map<std::string, Track, std::less<>> tracks;
};

}  // namespace local_server
