/*
 * Names items for display, so 50, which has no name, gives "50", and describes an item with its
 * amount.
 */
#include "store/inapp_item.h"

#include "engine/content/schema.h"
#include "engine/core/enum.h"

std::string ToString(InappItem item) {
  const std::string_view name = engine::EnumName(item);
  return name.empty() ? std::to_string(static_cast<int>(item)) : std::string(name);
}

void ItemAmount::Describe(engine::Schema<ItemAmount>& schema) {
  schema.Field("item", &ItemAmount::item).Field("amount", &ItemAmount::amount);
}
