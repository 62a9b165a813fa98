#pragma once

#include "store/sku_descriptor.h"

// The products that are paid for and not yet granted, oldest first. Those bought for money are mirrored in the
// preferences, so that one commit both grants a product and drops it. Committing is up to the caller.
class PurchaseQueue {
 public:
  void Restore();
  void Add(SKUDescriptor product, std::string transaction);
  SKUDescriptor TakeOldest();

  bool IsEmpty() const { return state.products.empty(); }
  // The store offers a transaction again when its confirmation was lost.
  bool HasAccepted(const std::string& transaction) const;
  // An exchange's price is taken with its grant; until then it is spoken for.
  int64_t Owed(InappItem price) const;

 private:
  struct State {
    engine::FieldList Fields() { return {{"products", products}, {"transactions", transactions}}; }

    std::vector<SKUDescriptor> products;
    // The latest few.
    std::vector<std::string> transactions;
  };

  void Mirror() const;

  State state;
};
