/*
 * Turns an item id into the asset that stands for it. Resolve first tries the ids that belong to
 * one concrete booster, lootbox, gem or car, then the currencies and the ids that name a whole
 * kind, for which it draws at random. GetTradeableObject wraps it and turns exceptions into log
 * entries and a null result, so callers have to check for null.
 */
#include "economy/items/tradeable_object.h"

#include "economy/items/car.h"
#include "economy/items/currencies.h"
#include "economy/items/gem.h"
#include "economy/skins/customization.h"
#include "engine/core/random.h"
#include "store/lootbox.h"
#include "vehicle/boosters/booster.h"

namespace {

using Brenwick::Boosters::Booster;
using Brenwick::Boosters::UpgradeBooster;
using engine::Assets;
using engine::Random;
using engine::Ref;

// Returns the first match, so an id shared by two assets hides the later one. No match gives null
// without a log entry.
template <class Kind>
Ref<TradeableObject> FirstWithId(const std::vector<Ref<Kind>>& all, InappItem item) {
  const auto found = std::ranges::find(all, item, &Kind::InappItem);
  return found == all.end() ? nullptr : *found;
}

Ref<Booster> RandomUpgradeBooster() {
  // This is a copy, because the next line removes the boosters that are not upgrade boosters and
  // the full list must stay intact.
  std::vector<Ref<Booster>> boosters = Booster::All();
  std::erase_if(boosters, [](const Ref<Booster>& booster) { return !booster.As<UpgradeBooster>(); });
  return Random::Pick(boosters);
}

Ref<Gem> RandomOwnedCarGem() {
  const std::vector<int> owned = Customization::GetUnlockedCars(0);
  // The draw is among cars, not gems, and the chosen car then supplies its gem.
  const int carID = Random::Pick(owned);
  const auto car = std::ranges::find(Car::All(), carID, &Car::CarID);
  // GetTradeableObject catches this, logs it and returns null.
  if (car == Car::All().end()) throw engine::Error("there is no car {}", carID);
  return (*car)->Gem();
}

Ref<TradeableObject> Resolve(InappItem item, bool showErrors) {
  using enum InappItem;
  // These range checks rely on the order of the enum: an id placed between the two ends is looked
  // up as a booster.
  if (item >= ENGINEBOOSTER && item <= REVIVEBOOSTER) return FirstWithId(Booster::All(), item);
  if (item >= BRONZELOOTBOX && item <= GOLDLOOTBOX) return FirstWithId(Lootbox::All(), item);
  if (kGemItems.Contains(item)) return FirstWithId(Gem::All(), item);
  if (kCarItems.Contains(item)) return FirstWithId(Car::All(), item);
  switch (item) {
    case GOLD:
      return Assets::Load<CurrencyGold>("Currencies/Gold");
    case COIN:
      return Assets::Load<CurrencyCoin>("Currencies/Coin");
    case HELMET:
      return Assets::Load<CurrencyHelmet>("Currencies/Helmet");
    case GEM:
      // Each call draws anew, so a caller that shows a gem and then grants it must keep the
      // result.
      return Random::Pick(Gem::All());
    case OWNEDCARGEM:
      return RandomOwnedCarGem();
    case BOOSTER:
      return Random::Pick(Booster::All());
    case UPGRADEBOOSTER:
      return RandomUpgradeBooster();
    case LOOTBOX:
      return Random::Pick(Lootbox::All());
    default:
      if (showErrors) engine::Log::Error("InappItem: {0} is not handled!", ToString(item));
      return nullptr;
  }
}

}  // namespace

// Goes through the virtual Amount and SetAmount, so the limits of each kind still apply, such as a
// car's 0 to 1.
void ITradeable::AddAmount(int amount) { SetAmount(engine::SaturatingAdd(Amount(), amount)); }

Ref<TradeableObject> TradeableObject::GetTradeableObject(::InappItem item, bool showErrors) {
  try {
    return Resolve(item, showErrors);
  } catch (const std::exception& error) {
    // Exceptions are logged even when showErrors is false, which silences just the message for
    // unhandled ids.
    engine::Log::Error("Error on item: {}", ToString(item));
    engine::Log::Error(error.what());
    return nullptr;
  }
}
