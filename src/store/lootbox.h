#pragma once

#include "economy/items/tradeable_object.h"
#include "engine/core/date.h"
#include "store/sku_descriptor.h"

// A box that grants one candidate of each of its loot groups. Its stock and last opening live in the preferences.
class Lootbox : public TradeableObject {
 public:
  struct RandomPairGroup {
    static void Describe(engine::Schema<RandomPairGroup>& schema);
    ItemAmount GetRandom() const;

    std::vector<ItemAmount> candidates;
  };

  static void Describe(engine::Schema<Lootbox>& schema);
  static const std::vector<engine::Ref<Lootbox>>& All();
  // Whether an item may be among the candidates.
  static bool CanHold(::InappItem item);

  // Also its product id.
  const std::string& ID() const { return id; }
  const std::string& Description() const { return description; }
  const engine::Ref<engine::Sprite>& ClosedSprite() const { return closedSprite; }
  const engine::Ref<engine::Sprite>& OpenedSprite() const { return openedSprite; }
  // How many boxes one purchase adds.
  int PurchaseAmount() const { return purchaseAmount; }
  engine::Duration Cooldown() const { return cooldown; }
  const std::vector<RandomPairGroup>& Loot() const { return loot; }

  engine::Ref<engine::Sprite> Sprite() const override { return closedSprite; }
  ::InappItem InappItem() const override { return inappItem; }
  int Amount() const override;
  void SetAmount(int amount) override;

  engine::Date LastReset() const;
  void SetLastReset(engine::Date date);
  // By the server's clock; zero once the next box may be opened.
  engine::Duration CooldownLeft() const;
  bool CanOpen() const { return Amount() > 0 && CooldownLeft() == engine::Duration(); }
  void OnLootboxOpened();
  // Rolls the contents anew.
  SKUDescriptor ToSKUDescriptor() const;

 private:
  std::string id;
  engine::Ref<engine::Sprite> closedSprite;
  engine::Ref<engine::Sprite> openedSprite;
  int purchaseAmount = 3;
  engine::Duration cooldown = engine::Duration::FromSeconds(29 * 60 + 59);
  std::string description;
  ::InappItem inappItem{};
  std::vector<RandomPairGroup> loot;
};
