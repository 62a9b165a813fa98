#pragma once

#include "economy/upgrades/upgrade_identifier.h"
#include "engine/scene/component.h"

class GarageCar;
class Gem;
class PriceTag;
class UpgradeData;

// The table of cars, in garage order.
class garage_selector_GUI : public engine::Component {
 public:
  struct Item {
    static void Describe(engine::Schema<Item>& schema);

    int IngameIndex() const;
    bool IsLocked() const;
    bool IsUnlockable() const { return true; }
    // Below its XP level a car is sold for gold bars only.
    bool ShowCoinPrice() const;
    bool ShowBarPrice() const { return !IsLocked(); }
    int LevelRequired() const { return levelRequired; }
    // Throws for what is no line.
    engine::Ref<UpgradeData> Upgrades(UpgradeIdentifier line) const;
    void UpdatePriceTag() const { ShowPriceOn(*priceTag); }
    void ShowPriceOn(PriceTag& tag) const;

    int coinPrice = 0;
    int barPrice = 0;
    int levelRequired = 0;
    engine::Ref<PriceTag> priceTag;
    engine::Ref<GarageCar> garageCar;
    engine::Ref<UpgradeData> engineUpgrades, suspensionUpgrades, controlUpgrades, turboUpgrades, fuelUpgrades;
    engine::Ref<Gem> upgradeGem;
    // The row's own position.
    int index_temp = 0;
  };

  static void Describe(engine::Schema<garage_selector_GUI>& schema);
  // Found while the garage is shut, too; empty outside Home.
  static engine::Ref<garage_selector_GUI> Instance();

  int CarCount() const { return engine::Count(item); }
  void LoadItemInfo();
  // Throws for a position outside the table.
  const Item& GetCarWithItemIndex(int index) const { return engine::At(item, index); }
  // Null when there is no such car.
  const Item* GetCarWithIngameIndex(int index) const;
  const Item* GetCarWithGarageIndex(int index) const;
  void UpdateTags(int /*balance*/);

  std::vector<Item> item;

 private:
  void OnEnable() override;
  void OnFirstFrame() override { LoadItemInfo(); }
  void OnDisable() override;
};
