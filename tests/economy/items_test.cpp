/*
 * Checks that item ids lead to assets which write to the right preference, that a group id draws
 * only from its members, and that upgrade levels are stored per line and car. Amounts are granted
 * through the asset and read back straight from Prefs, so the key names are pinned as well.
 */
#include <set>

#include "economy/items/tradeable_object.h"
#include "economy/upgrades/upgrade_car.h"
#include "engine/storage/prefs.h"
#include "support/test_game.h"

namespace {

using engine::Prefs;
using testing::ElementsAre;

// Collects what repeated random draws give. With sixteen equally likely gems, the chance that 300
// draws miss one of them is below one in a million, so the exact sizes expected below are stable.
std::set<InappItem> Drawn(InappItem kind) {
  std::set<InappItem> items;
  for (int i = 0; i < 300; ++i) items.insert(TradeableObject::GetTradeableObject(kind)->InappItem());
  return items;
}

TEST(Items, AGrantLandsInTheItemsOwnPreference) {
  EmptyGame game;
  using enum InappItem;
  // The last number is what is stored after adding 5 in a new game. Boosters end at 8 because they
  // start with 3, and a car ends at 1 because its preference only marks it as owned.
  const std::tuple<InappItem, const char*, int> cases[] = {{GOLD, "Bars", 5},
                                                           {COIN, "Coins", 5},
                                                           {HELMET, "Helmets", 5},
                                                           {ENGINEBOOSTER, "EngineBoosterAmount", 8},
                                                           {CONTROLBOOSTER, "ControlBoosterAmount", 8},
                                                           {SUSPENSIONBOOSTER, "SuspensionBoosterAmount", 8},
                                                           {NITROBOOSTER, "NitroBoosterAmount", 8},
                                                           {SHIELDBOOSTER, "ShieldBoosterAmount", 8},
                                                           {FUELREFILLBOOSTER, "FuelRefillBoosterAmount", 8},
                                                           {REVIVEBOOSTER, "ReviveBoosterAmount", 8},
                                                           {GEM0, "Gem0", 5},
                                                           {GEM15, "Gem15", 5},
                                                           {CAR0, "Car0", 1},
                                                           {CAR15, "Car15", 1}};
  for (const auto& [item, key, stored] : cases) {
    const auto asset = TradeableObject::GetTradeableObject(item);
    asset->AddAmount(5);
    EXPECT_EQ(Prefs::GetInt(key), stored) << key;
    // Any item can be shown in a list of rewards.
    EXPECT_TRUE(asset->Sprite()) << key;
  }
}

TEST(Items, AKindIsDrawnFromItsOwnMembers) {
  EmptyGame game;
  using enum InappItem;
  EXPECT_EQ(Drawn(GEM).size(), 16u);
  EXPECT_EQ(Drawn(BOOSTER).size(), 7u);
  EXPECT_THAT(Drawn(UPGRADEBOOSTER), ElementsAre(ENGINEBOOSTER, CONTROLBOOSTER, SUSPENSIONBOOSTER));
  // Without a stored car preference only car 0 counts as owned, so GEM0 is the sole result until
  // Car11 is set.
  EXPECT_THAT(Drawn(OWNEDCARGEM), ElementsAre(GEM0));
  Prefs::SetInt("Car11", 1);
  EXPECT_THAT(Drawn(OWNEDCARGEM), ElementsAre(GEM0, GEM11));
}

TEST(Items, AnIdWithoutAnAssetGivesNothing) {
  EmptyGame game;
  EXPECT_FALSE(TradeableObject::GetTradeableObject(InappItem::CARUNLOCK, /*showErrors=*/false));
  EXPECT_FALSE(TradeableObject::GetTradeableObject(InappItem::GOLDPRICE));
  // 41 has no name in the enum, so the message falls back to the number.
  EXPECT_FALSE(TradeableObject::GetTradeableObject(static_cast<InappItem>(41)));
  EXPECT_TRUE(game.ExpectError("InappItem: GOLDPRICE is not handled!"));
  EXPECT_TRUE(game.ExpectError("InappItem: 41 is not handled!"));
}

TEST(UpgradeLevels, AreKeptPerLineAndCarAndRepairedWhenTooHigh) {
  EmptyGame game;
  Prefs::SetInt("Engine4", 25);
  UpgradeCar::SetLevel(UpgradeIdentifier::Fuel, 4, 7);
  // Reading the level is what repairs it: 25 is cut to 19 and written back, so the preference must
  // be checked after this call.
  EXPECT_EQ(UpgradeCar::GetEngineLevel(4), 19);
  EXPECT_EQ(Prefs::GetInt("Engine4"), 19);
  EXPECT_EQ(Prefs::GetInt("Gastank4"), 7);
  EXPECT_EQ(UpgradeCar::GetFuelLevel(3), 0);
  // All stands for no single line and has no level of its own, so asking for one throws.
  EXPECT_THROW(UpgradeCar::GetLevel(UpgradeIdentifier::All, 4), engine::Error);
}

}  // namespace
