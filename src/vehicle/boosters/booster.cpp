/*
 * Registers the booster kinds as assets, names their authored fields to the schema, and keeps each
 * booster's stock in the preferences under its identifier followed by "Amount".
 */
#include "vehicle/boosters/booster.h"

#include "engine/content/schema.h"
#include "engine/storage/prefs.h"

namespace Brenwick::Boosters {
namespace {

constexpr int kStartingStock = 3;

}  // namespace

ENGINE_ASSET(NitroBooster);
ENGINE_ASSET(ShieldBooster);
ENGINE_ASSET(FuelRefillBooster);
ENGINE_ASSET(ReviveBooster);
ENGINE_ASSET(UpgradeBooster);

void Booster::Describe(engine::Schema<Booster>& schema) {
  schema.Field("identifier", &Booster::identifier)
      .Field("displayName", &Booster::displayName)
      .Field("sprite", &Booster::sprite);
}

const std::vector<engine::Ref<Booster>>& Booster::All() { return Catalogue<Booster>("Boosters"); }

// A booster whose key was never written counts as 3 in stock. A changed identifier means a new
// key, so the number under the old one is no longer read.
int Booster::Amount() const { return engine::Prefs::GetInt(identifier + "Amount", kStartingStock); }
// Stores the number as given, with no lower bound. Saving is left to the caller, so that a loop
// over several boosters can end in one Prefs::Save.
void Booster::SetAmount(int amount) { engine::Prefs::SetInt(identifier + "Amount", amount); }

void NitroBooster::Describe(engine::Schema<NitroBooster>& schema) {
  schema.Inherit<Booster>()
      .Optional("pullPowerMultiplier", &NitroBooster::pullPowerMultiplier)
      .Optional("speedMultiplier", &NitroBooster::speedMultiplier)
      .Optional("pullPowerTime", &NitroBooster::pullPowerTime)
      .Optional("speedTime", &NitroBooster::speedTime);
}

void ShieldBooster::Describe(engine::Schema<ShieldBooster>& schema) {
  schema.Inherit<Booster>().Field("activeTime", &ShieldBooster::activeTime);
}

void UpgradeBooster::Describe(engine::Schema<UpgradeBooster>& schema) {
  schema.Inherit<Booster>()
      .Field("inappItem", &UpgradeBooster::inappItem)
      .Field("upgrade", &UpgradeBooster::upgrade)
      .Field("increase", &UpgradeBooster::increase);
}

}  // namespace Brenwick::Boosters
