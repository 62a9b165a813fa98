/*
 * Builds products, lists their members for storage and answers questions about their contents and
 * expiry. The contents live in two parallel lists, keys and values: a constructor splits the
 * pairs, and GetItems joins them again by index. The readers rely on equal lengths, so a record
 * that came from storage has to pass Validate before they are used.
 */
#include "store/sku_descriptor.h"

#include "engine/core/error.h"
#include "shell/game_controller.h"

SKUDescriptor::SKUDescriptor(std::string identifier, bool removeAfterPurchase, bool isStoreItem,
                             std::string description, const std::vector<ItemAmount>& items)
    : identifier(std::move(identifier)),
      removeAfterPurchase(removeAfterPurchase),
      description(std::move(description)),
      isStoreItem(isStoreItem),
      expiration(kNever) {
  for (const auto& [item, amount] : items) {
    keys.push_back(item);
    values.push_back(amount);
  }
}

SKUDescriptor::SKUDescriptor(std::string identifier, bool removeAfterPurchase, bool isStoreItem,
                             std::string description, engine::Duration lifeTime, const std::vector<ItemAmount>& items)
    : SKUDescriptor(std::move(identifier), removeAfterPurchase, isStoreItem, std::move(description), items) {
  // Replaces the kNever set by the delegated constructor with an absolute moment, so the countdown
  // does not restart when the record is stored and read back.
  expiration = (game_controller::ServerTime() + lifeTime).Ticks();
}

engine::FieldList SKUDescriptor::Fields() {
  return {{"identifier", identifier},
          {"removeAfterPurchase", removeAfterPurchase},
          {"description", description},
          {"isStoreItem", isStoreItem},
          {"expiration", expiration},
          {"keys", keys, "IAPManager+InappItem"},
          {"values", values}};
}

std::vector<ItemAmount> SKUDescriptor::GetItems() const {
  std::vector<ItemAmount> items;
  for (int i = 0; i < engine::Count(keys); ++i) items.push_back({keys[i], engine::At(values, i)});
  return items;
}

engine::Duration SKUDescriptor::TimeLeft() const {
  return std::max(ExpirationDate() - game_controller::ServerTime(), engine::Duration());
}

std::optional<int> SKUDescriptor::AmountOf(InappItem item) const {
  // The position in keys is reused in values: with keys {COIN, GOLD} and values {500, 20}, GOLD is
  // found at 1 and gives 20.
  const auto found = std::ranges::find(keys, item);
  return found == keys.end() ? std::nullopt : std::optional(engine::At(values, found - keys.begin()));
}

void SKUDescriptor::Validate() const {
  if (keys.empty() || keys.size() != values.size()) throw engine::Error("the items of {} are damaged", identifier);
}
