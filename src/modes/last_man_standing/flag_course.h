#pragma once

#include <vector>

class Player;

// The scoring of a flag race: the k-th racer to reach a flag gets k points, double at the last, and the fewest win.
class FlagCourse {
 public:
  struct PlayerTracker {
    const ::Player* Player = nullptr;
    int TargetFlagID = 0;
    bool Finished = false;
    int Points = 0;
    // The race clock at the last flag.
    float Time = 0;
  };

  struct Arrival {
    const ::Player* racer;
    int flag;
    // From 1.
    int position;
  };

  FlagCourse() = default;
  // The x of each flag, in the order that they are passed.
  FlagCourse(std::vector<float> flags, const std::vector<const Player*>& racers);

  // Scores every racer that has come to its next flag.
  std::vector<Arrival> Advance(float clock);
  // Sends the opponents through the flags that they lack, and gives the final order. A player who did not finish is
  // last; one who did wins ties.
  std::vector<PlayerTracker> Close(float clock);

 private:
  Arrival OnTargetNodeReached(PlayerTracker& tracker, float clock);

  std::vector<float> flags;
  // By flag.
  std::vector<int> arrivalCounts;
  std::vector<PlayerTracker> playerTrackers;
  int finishedPlayers = 0;
};
