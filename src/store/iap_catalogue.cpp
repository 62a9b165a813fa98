/*
 * Builds the list of products and answers lookups in it. The Setup methods turn the tables below,
 * the lootboxes and the cars' gems into descriptors and pass them to Register, which keeps each
 * identifier unique. SetupBundles empties the list first, so it has to run before the other Setup
 * methods. Lookups read that list, with extraOffer and the bundles as further sources.
 */
#include "economy/wallet/money_handler.h"
#include "engine/storage/prefs.h"
#include "store/iap_manager.h"
#include "store/lootbox.h"
#include "store/offers/special_offer_descriptor.h"

using engine::Format;
using enum InappItem;

namespace {

// goldPrice matters only for kExchanges; the packs sold for money leave it at 0 and nothing reads
// it there.
struct Pack {
  const char* id;
  int amount;
  int goldPrice = 0;
};

struct BoosterPack {
  const char* id;
  InappItem item;
  const char* description;
};

constexpr Pack kGoldPacks[] = {
    {"goldpack_0", 50}, {"goldpack_1", 120}, {"goldpack_2", 300}, {"goldpack_31", 800}, {"goldpack_41", 2000}};
constexpr Pack kCoinPacks[] = {{"coinpack_0", 100'000},
                               {"coinpack_1", 220'000},
                               {"coinpack_2", 600'000},
                               {"coinpack_3", 1'200'000},
                               {"coinpack_4", 3'000'000}};
// Each row is an id, the coins given and the gold taken: Coin_0 gives 15,000 coins for 30 gold.
constexpr Pack kExchanges[] = {{"Coin_0", 15'000, 30}, {"Coin_1", 45'000, 75}, {"Coin_2", 130'000, 210}};
constexpr BoosterPack kBoosterPacks[] = {
    {"grv_boosters_control", CONTROLBOOSTER, "Control Boosters"},
    {"grv_boosters_engine", ENGINEBOOSTER, "Engine Boosters"},
    {"grv_boosters_fuel", FUELREFILLBOOSTER, "Fuel Refill Boosters"},
    {"grv_boosters_nitro", NITROBOOSTER, "Nitro Boosters"},
    {"grv_boosters_life", REVIVEBOOSTER, "Extra Life Boosters"},
    {"grv_boosters_shield", SHIELDBOOSTER, "Shield Boosters"},
    {"grv_boosters_suspension", SUSPENSIONBOOSTER, "Suspension Boosters"},
};
constexpr int kPackSize = 10;

// isStoreItem is what makes Buy send a product to the store and GetStoreItemIDs include it.
SKUDescriptor ForMoney(std::string id, std::string description, ItemAmount goods) {
  return {std::move(id), /*removeAfterPurchase=*/false, /*isStoreItem=*/true, std::move(description), {goods}};
}

std::string Counted(const Pack& pack, const char* unit) { return MoneyHandler::FormatMoney(pack.amount) + unit; }

}  // namespace

void IAPManager::SetupBundles() {
  skuDescriptors.clear();
  for (const Pack& pack : kGoldPacks) Register(ForMoney(pack.id, Counted(pack, " gold bars"), {GOLD, pack.amount}));
  for (const Pack& pack : kCoinPacks) Register(ForMoney(pack.id, Counted(pack, " coins"), {COIN, pack.amount}));
  for (const Pack& pack : kExchanges) {
    // The price travels in the same list as the goods, as a GOLDPRICE entry that CanAfford looks
    // up. As isStoreItem is false, Buy settles the exchange without the store.
    Register(SKUDescriptor(pack.id, /*removeAfterPurchase=*/false, /*isStoreItem=*/false, Counted(pack, " coins"),
                           {{GOLDPRICE, pack.goldPrice}, {COIN, pack.amount}}));
  }
  engine::Prefs::Save();
  RefreshStore();
}

void IAPManager::SetupLootboxes() {
  for (const auto& box : lootboxes) Register(box->ToSKUDescriptor());
}

void IAPManager::SetupGems() {
  for (int gem = 0; gem < wire::kCarCount; ++gem) {
    // Ids count from 1 and cars from 0, so car 0 has the id grv_gempack_01. The two digits are
    // part of the id.
    Register(ForMoney(Format("grv_gempack_{:02}", gem + 1), Format("Car {} gems", gem), {kGemItems[gem], kPackSize}));
  }
}

void IAPManager::SetupBoosters() {
  for (const BoosterPack& pack : kBoosterPacks) Register(ForMoney(pack.id, pack.description, {pack.item, kPackSize}));
}

void IAPManager::Register(SKUDescriptor product) {
  // A product with a known identifier replaces the old one in its place, so the last registration
  // wins. GetSKUDescriptor hands out references into this list, so none should be kept across a
  // Register or SetupBundles call.
  const auto found = std::ranges::find(skuDescriptors, product.identifier, &SKUDescriptor::identifier);
  (found == skuDescriptors.end() ? skuDescriptors.emplace_back() : *found) = std::move(product);
}

const SKUDescriptor& IAPManager::GetSKUDescriptor(std::string_view sku) {
  const auto found = std::ranges::find(skuDescriptors, sku, &SKUDescriptor::identifier);
  // An unknown id throws instead of giving an empty product, and GetPaidProduct relies on that to
  // try the bundles next.
  if (found == skuDescriptors.end()) throw engine::Error("product {} is not found", sku);
  return *found;
}

const SKUDescriptor& IAPManager::GetSkuDescriptor(std::string_view id) {
  // The extra offer wins over a listed product with the same identifier.
  return extraOffer && extraOffer->identifier == id ? *extraOffer : GetSKUDescriptor(id);
}

// Also resolves a bundle that is not the current extra offer, which GetSkuDescriptor alone would
// reject. The result is a copy because a bundle's descriptor is made on the spot. If no bundle
// matches either, the first error goes on to the caller.
SKUDescriptor IAPManager::GetPaidProduct(std::string_view id) const {
  try {
    return GetSkuDescriptor(id);
  } catch (const engine::Error&) {
    if (const auto bundle = FindBundle(id)) return bundle->ToSKUDescriptor();
    throw;
  }
}

engine::Ref<SpecialOfferDescriptor> IAPManager::FindBundle(std::string_view id) const {
  return SpecialOfferDescriptor::Find(bundles, id);
}

std::vector<std::string> IAPManager::GetStoreItemIDs() const {
  std::vector<std::string> ids;
  for (const SKUDescriptor& product : skuDescriptors) {
    if (product.isStoreItem) ids.push_back(product.identifier);
  }
  for (const auto& bundle : bundles) {
    // The check covers the ids gathered so far, so bundles that share a SkuName, with each other
    // or with a product, add it once.
    if (std::ranges::count(ids, bundle->SkuName()) == 0) ids.push_back(bundle->SkuName());
  }
  return ids;
}
