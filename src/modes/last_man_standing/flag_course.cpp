/*
 * Scores a flag race by the order of arrival at each flag. Advance is called with the race clock
 * as the racers move, and Close completes the opponents' scores and sorts the result.
 */
#include "modes/last_man_standing/flag_course.h"

#include <algorithm>
#include <tuple>

#include "engine/core/error.h"
#include "race/player.h"

using engine::Count;
using engine::Log;

// The counts are sized from the member, since the parameter has been moved from by then.
FlagCourse::FlagCourse(std::vector<float> flags, const std::vector<const Player*>& racers)
    : flags(std::move(flags)), arrivalCounts(this->flags.size()) {
  for (const Player* racer : racers) {
    playerTrackers.push_back({racer});
    Log::Info("Player tracker created for: {}", racer->DisplayName());
  }
}

std::vector<FlagCourse::Arrival> FlagCourse::Advance(float clock) {
  std::vector<Arrival> arrivals;
  for (PlayerTracker& tracker : playerTrackers) {
    // A racer scores at most one flag per call; a second one passed meanwhile waits for the next.
    if (tracker.Finished || tracker.Player->Position().x < engine::At(flags, tracker.TargetFlagID)) continue;
    arrivals.push_back(OnTargetNodeReached(tracker, clock));
  }
  return arrivals;
}

FlagCourse::Arrival FlagCourse::OnTargetNodeReached(PlayerTracker& tracker, float clock) {
  const int flag = tracker.TargetFlagID;
  const int position = ++arrivalCounts[flag];
  if (flag + 1 < Count(flags)) {
    tracker.Points += position;
    ++tracker.TargetFlagID;
  } else {
    // Positions 2, 1 and 3 at three flags make 2 + 1 + 6 = 9 points.
    tracker.Points += 2 * position;
    tracker.Finished = true;
    tracker.Time = clock;
    Log::Info("finished: {0}, {1}", tracker.Player->DisplayName(), finishedPlayers++);
  }
  Log::Info("reach flag: {0}, {1}@{2}", tracker.Player->DisplayName(), flag, position);
  return {tracker.Player, flag, position};
}

std::vector<FlagCourse::PlayerTracker> FlagCourse::Close(float clock) {
  // Going flag by flag lets an opponent scored at flag 0 be picked up again at flag 1.
  for (int flag = 0; flag < Count(flags); ++flag) {
    for (PlayerTracker& tracker : playerTrackers) {
      if (tracker.Player->IsLocalPlayer() || tracker.Finished || tracker.TargetFlagID != flag) continue;
      OnTargetNodeReached(tracker, clock);
    }
  }
  std::vector<PlayerTracker> order = playerTrackers;
  std::ranges::stable_sort(order, {}, [](const PlayerTracker& tracker) {
    return std::tuple(!tracker.Finished, tracker.Points, !tracker.Player->IsLocalPlayer());
  });
  return order;
}
