#pragma once

#include <map>
#include <optional>
#include <vector>

// Deals paints to a race's ghosts, so that cars of one kind can be told apart.
class PaintPools {
 public:
  struct Rules {
    // The player's paint always leaves the normal pool.
    bool sparesPlayersSpecial = true;
    // When the preferred pool is empty, the other is tried.
    bool fallsBack = true;
    bool dealsOnce = true;
  };

  PaintPools(const Rules& rules, int playersCar, int playersPaint);

  // The first and the fifth ghost prefer a special paint. None when no paint is left, or for an unknown car.
  std::optional<int> Deal(int car, int ghostsBefore);

 private:
  Rules rules;
  // By car.
  std::map<int, std::vector<int>> normal, special;
};
