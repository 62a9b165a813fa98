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
  // Expires that long after the present of the server's clock.
  SKUDescriptor(std::string identifier, bool removeAfterPurchase, bool isStoreItem, std::string description,
                engine::Duration lifeTime, const std::vector<ItemAmount>& items);

  engine::FieldList Fields();
  bool operator==(const SKUDescriptor&) const = default;

  engine::Date ExpirationDate() const { return engine::Date(expiration); }
  // By the server's clock; never below zero.
  engine::Duration TimeLeft() const;
  bool HasExpired() const { return TimeLeft() == engine::Duration(); }
  std::vector<ItemAmount> GetItems() const;
  // The amount of the first pair of that item.
  std::optional<int> AmountOf(InappItem item) const;
  // For a record that was read from somewhere: throws unless it has items, and an amount for each.
  void Validate() const;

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
