/*
 * Registers a component that has a schema and default values but overrides no engine event.
 */
#include "engine/content/schema.h"

using namespace engine;

namespace {

// Settings that a level may carry for laying out items. Nothing acts on them.
class ItemSpawner : public Component {
 public:
  static void Describe(Schema<ItemSpawner>& schema) {
    // Each setting is optional, so a level may leave out any of them, and the defaults at the
    // fields below then stay. The quoted names are the keys in the level data and must match it,
    // including the capital in the first one.
    schema.Optional("Items", &ItemSpawner::Items)
        .Optional("parent", &ItemSpawner::parent)
        .Optional("mover", &ItemSpawner::mover)
        .Optional("distance", &ItemSpawner::distance)
        .Optional("itemName", &ItemSpawner::itemName)
        .Optional("betweenItems", &ItemSpawner::betweenItems)
        .Optional("betweenEachItemSet", &ItemSpawner::betweenEachItemSet)
        .Optional("itemsDurationOnEachSet", &ItemSpawner::itemsDurationOnEachSet);
  }

 private:
  std::vector<Ref<Object>> Items;
  Ref<Object> parent;
  Ref<Object> mover;
  float distance = 1000;
  std::string itemName = "Item";
  float betweenItems = 1.4f;
  float betweenEachItemSet = 14;
  float itemsDurationOnEachSet = 14;
};

ENGINE_COMPONENT(ItemSpawner);

}  // namespace
