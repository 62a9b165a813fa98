/*
 * Turns an authored offer into a product that the store can sell. Describe binds the asset's
 * fields, Find picks an offer out of a list by its skuName, and ToSKUDescriptor builds the
 * product. Items that name a whole kind are replaced by a concrete one at that last step, so the
 * asset itself keeps the kinds.
 */
#include "store/offers/special_offer_descriptor.h"

#include "economy/items/tradeable_object.h"
#include "engine/content/schema.h"

using engine::Duration;

ENGINE_ASSET(SpecialOfferDescriptor);

namespace {

constexpr int kEndlessDays = 20000;

InappItem Drawn(InappItem item) {
  using enum InappItem;
  const bool isKind =
      item == GEM || item == BOOSTER || item == UPGRADEBOOSTER || item == OWNEDCARGEM || item == LOOTBOX;
  return isKind ? TradeableObject::GetTradeableObject(item)->InappItem() : item;
}

}  // namespace

void SpecialOfferDescriptor::Describe(engine::Schema<SpecialOfferDescriptor>& schema) {
  using Self = SpecialOfferDescriptor;
  schema.Field("skuName", &Self::skuName)
      .Field("description", &Self::description)
      .Field("valueIndication", &Self::valueIndication)
      .Optional("minActivationDay", &Self::minActivationDay)
      .Optional("expires", &Self::expires)
      .Optional("hours", &Self::hours)
      .Optional("minutes", &Self::minutes)
      .Field("loot", &Self::loot);
}

SpecialOfferDescriptor::Handle SpecialOfferDescriptor::Find(std::span<const Handle> offers, std::string_view id) {
  // Null handles are skipped, and the first match wins if two offers share a name.
  const auto found = std::ranges::find_if(offers, [&](const Handle& offer) { return offer && offer->skuName == id; });
  return found == offers.end() ? nullptr : *found;
}

SKUDescriptor SpecialOfferDescriptor::ToSKUDescriptor() const {
  // The draw works on a copy, so the next call starts from the kinds again.
  std::vector<ItemAmount> items = loot;
  for (ItemAmount& pair : items) pair.item = Drawn(pair.item);
  // With the defaults of 12 hours and 0 minutes the offer lives for 12 hours. If expires is false,
  // both are ignored.
  const Duration lifeTime =
      expires ? Duration::FromHours(hours) + Duration::FromMinutes(minutes) : Duration::FromDays(kEndlessDays);
  return {skuName, /*removeAfterPurchase=*/false, /*isStoreItem=*/true, description, lifeTime, items};
}
