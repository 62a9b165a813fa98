/*
 * Describes the price rows of an upgrade line and hands them out by level.
 */
#include "economy/upgrades/upgrade_data.h"

#include "economy/upgrades/upgrade_car.h"
#include "engine/content/schema.h"

ENGINE_ASSET(UpgradeData);

void UpgradeData::Upgrade::Describe(engine::Schema<Upgrade>& schema) {
  schema.Optional("priceType", &Upgrade::priceType).Field("price", &Upgrade::price).Optional("gems", &Upgrade::gems);
}

void UpgradeData::Describe(engine::Schema<UpgradeData>& schema) { schema.Field("upgrades", &UpgradeData::upgrades); }

// Level 19 is the last even if content lists more rows, and a shorter table simply ends earlier.
const UpgradeData::Upgrade* UpgradeData::GetUpgrade(int index) const {
  return index <= UpgradeCar::kMaxLevel && engine::HasIndex(upgrades, index) ? &upgrades[index] : nullptr;
}
