#pragma once

#include <string>

#include "server/wire_records.h"

namespace engine {
template <class>
class Schema;
}

// Whatever can be sold, charged or given as a reward. Save files hold the numbers.
enum class InappItem : int {
  GOLD = 0,
  GOLDPRICE = 1,
  COIN = 2,
  COINPRICE = 3,
  CAR = 4,
  CARUNLOCK = 5,
  PAINTUNLOCK = 6,
  WHEELUNLOCK = 7,
  MAPUNLOCK = 8,
  GEM = 9,
  HELMET = 10,
  BOOSTER = 11,
  UPGRADEBOOSTER = 12,
  ENGINEBOOSTER = 13,
  CONTROLBOOSTER = 14,
  SUSPENSIONBOOSTER = 15,
  NITROBOOSTER = 16,
  SHIELDBOOSTER = 17,
  FUELREFILLBOOSTER = 18,
  REVIVEBOOSTER = 19,
  OWNEDCARGEM = 20,
  LOOTBOX = 21,
  BRONZELOOTBOX = 22,
  SILVERLOOTBOX = 23,
  GOLDLOOTBOX = 24,
  GEM0 = 25,
  GEM1 = 26,
  GEM2 = 27,
  GEM3 = 28,
  GEM4 = 29,
  GEM5 = 30,
  GEM6 = 31,
  GEM7 = 32,
  GEM8 = 33,
  GEM9 = 34,
  GEM10 = 35,
  GEM11 = 36,
  GEM12 = 37,
  GEM13 = 38,
  GEM14 = 39,
  GEM15 = 40,
  CAR0 = 60,
  CAR1 = 61,
  CAR2 = 62,
  CAR3 = 63,
  CAR4 = 64,
  CAR5 = 65,
  CAR6 = 66,
  CAR7 = 67,
  CAR8 = 68,
  CAR9 = 69,
  CAR10 = 70,
  CAR11 = 71,
  CAR12 = 72,
  CAR13 = 73,
  CAR14 = 74,
  CAR15 = 75,
};

// Items that come one for each car, in the order of the cars' indices: CAR0 to CAR15 and GEM0 to GEM15.
struct CarItems {
  InappItem first;

  constexpr bool Contains(InappItem item) const { return item >= first && item < (*this)[wire::kCarCount]; }
  constexpr InappItem operator[](int car) const { return static_cast<InappItem>(static_cast<int>(first) + car); }
  constexpr int CarOf(InappItem item) const { return static_cast<int>(item) - static_cast<int>(first); }
};
inline constexpr CarItems kCarItems{InappItem::CAR0};
inline constexpr CarItems kGemItems{InappItem::GEM0};
static_assert(kCarItems[wire::kCarCount - 1] == InappItem::CAR15 && kGemItems[wire::kCarCount - 1] == InappItem::GEM15);

// "GOLD", "GEM3"; the number for a value that has no name.
std::string ToString(InappItem item);

// For CAR, PAINTUNLOCK and WHEELUNLOCK the amount is an index, not a quantity.
struct ItemAmount {
  static void Describe(engine::Schema<ItemAmount>& schema);

  InappItem item{};
  int amount = 0;

  bool operator==(const ItemAmount&) const = default;
};
