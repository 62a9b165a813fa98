/*
 * Holds normal and special paints by car, takes out the player's own and deals the ghosts random
 * ones from the rest.
 */
#include "modes/common/paint_pools.h"

#include "economy/skins/customization.h"
#include "engine/core/random.h"

PaintPools::PaintPools(const Rules& rules, int playersCar, int playersPaint)
    : rules(rules), normal(Customization::GetAllPaints(false)), special(Customization::GetAllPaints(true)) {
  // Indexing adds an empty pool for an unknown car, so nothing fails here.
  std::erase(normal[playersCar], playersPaint);
  if (rules.sparesPlayersSpecial) std::erase(special[playersCar], playersPaint);
}

std::optional<int> PaintPools::Deal(int car, int ghostsBefore) {
  const bool prefersSpecial = ghostsBefore == 0 || ghostsBefore == 4;
  std::vector<int>& preferred = (prefersSpecial ? special : normal)[car];
  std::vector<int>& pool = preferred.empty() && rules.fallsBack ? (prefersSpecial ? normal : special)[car] : preferred;
  if (pool.empty()) return std::nullopt;
  const int paint = engine::Random::Pick(pool);
  // The pool is a reference to the member, so later deals miss this paint too.
  if (rules.dealsOnce) std::erase(pool, paint);
  return paint;
}
