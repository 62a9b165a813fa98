#include "store/sku_descriptor.h"

#include "engine/core/error.h"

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
