/*
 * Declares the panel that follows the opening of a box, with the state that Open, the reveal
 * routine and Close share.
 */
#pragma once

#include "engine/scene/component.h"
#include "store/sku_descriptor.h"

namespace engine {
class Image;
class RawImage;
class Template;
}  // namespace engine

class Lootbox;
class PurchaseItemPoster;
class TradeableObject;

// Grants a box's contents at once, and then reveals them one by one.
class LootboxPurchaseFinishedPanel : public engine::Component {
 public:
  static void Describe(engine::Schema<LootboxPurchaseFinishedPanel>& schema);

  void Open(const SKUDescriptor& bundle, const engine::Ref<Lootbox>& lootbox);
  // At any point of the reveal.
  void Close();

 private:
  using Go = engine::Ref<engine::Object>;

  // An item resolved to its asset, with the amount granted.
  struct Loot {
    engine::Ref<TradeableObject> item;
    int amount;
  };

  void OnDisable() override;
  engine::Routine Reveal(int itemCount, engine::Ref<Lootbox> lootbox);
  void CreatePosters(int itemCount);

  engine::Ref<engine::Template> posterTemplate, chestFxTemplate, backgroundFxTemplate;
  engine::Ref<engine::Image> lootboxImage;
  engine::Ref<engine::RawImage> chestFxImage, backgroundFxImage;
  Go multiLine1, multiLine2, singleLine;
  float posterSize = 160;

  // Already granted; kept until Close, which reads the coins and gold from it.
  std::vector<Loot> pendingItems;
  // In the order of pendingItems, so that an index fits both. Empty until the chest opens.
  std::vector<engine::Ref<PurchaseItemPoster>> posters;
  Go chestFxInstance, backgroundFxInstance;
};
