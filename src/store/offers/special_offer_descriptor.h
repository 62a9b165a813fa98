#pragma once

#include <span>

#include "engine/content/assets.h"
#include "store/sku_descriptor.h"

// A bundle of items that is sold as one product, for a while. All lie in "SpecialOffers".
class SpecialOfferDescriptor : public engine::Asset {
 public:
  using Handle = engine::Ref<SpecialOfferDescriptor>;

  static void Describe(engine::Schema<SpecialOfferDescriptor>& schema);
  // Empty when none of them has that id.
  static Handle Find(std::span<const Handle> offers, std::string_view id);

  const std::string& SkuName() const { return skuName; }
  const std::string& ValueIndication() const { return valueIndication; }
  // Draws the items that name a whole kind, and starts the life time. What is shown is then what is granted.
  SKUDescriptor ToSKUDescriptor() const;

 private:
  std::string skuName;
  std::string description;
  std::string valueIndication;
  int minActivationDay = 0;
  bool expires = true;
  int hours = 12;
  int minutes = 0;
  std::vector<ItemAmount> loot;
};
