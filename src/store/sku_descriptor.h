#pragma once

#include <limits>

#include "engine/core/date.h"
#include "engine/storage/record.h"
#include "store/inapp_item.h"

// A product: an id and what one purchase of it grants.
struct SKUDescriptor {
  static constexpr auto kStoredName = "IAPManager+SKUDescriptor";
  static constexpr int64_t kNever = std::numeric_limits<int64_t>::max();

  SKUDescriptor() = default;
  SKUDescriptor(std::string identifier, bool removeAfterPurchase, bool isStoreItem, std::string description,
                const std::vector<ItemAmount>& items);

  engine::FieldList Fields();

  engine::Date ExpirationDate() const { return engine::Date(expiration); }
  std::vector<ItemAmount> GetItems() const;

  std::string identifier;
  bool removeAfterPurchase = false;
  std::string description;
  // Sold for real money, rather than paid from the wallet.
  bool isStoreItem = false;
  // In ticks of the server's clock.
  int64_t expiration = -1;
  // values[i] is the amount of keys[i].
  std::vector<InappItem> keys;
  std::vector<int> values;
};
