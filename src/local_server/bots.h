#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/random.h"
#include "local_server/tracks.h"
#include "server/wire_records.h"

namespace local_server {

// The made-up players: opponents on the track, target times, and the crowd on the leaderboards.
class Bots {
 public:
  Bots(const Tracks& tracks, uint64_t seed) : tracks(tracks), seed(seed), random(seed) {}

  std::vector<wire::ChampionshipObject> Opponents(const wire::GetOpponentsRequest& request);
  float TargetTime(const wire::GetTimeTrialRequest& request) const;
  // Not yet ranked. They follow from the id alone, because prizes are paid from a closed board.
  std::vector<wire::LevelRankObject> Board(std::string_view id) const;

 private:
  const Track& RaceTrack(std::string_view id) const;

  const Tracks& tracks;
  uint64_t seed;
  engine::RandomStream random;
};

}  // namespace local_server
