#pragma once

#include "economy/items/tradeable_object.h"
#include "economy/upgrades/upgrade_identifier.h"

namespace Brenwick::Boosters {

// An item that is used up by one race. Its stock lives in the preferences.
class Booster : public TradeableObject {
 public:
  static void Describe(engine::Schema<Booster>& schema);
  static const std::vector<engine::Ref<Booster>>& All();

  const std::string& Identifier() const { return identifier; }
  const std::string& DisplayName() const { return displayName; }
  virtual std::string ShortDescription() const { return {}; }

  engine::Ref<engine::Sprite> Sprite() const override { return sprite; }
  int Amount() const override;
  void SetAmount(int amount) override;

 private:
  std::string identifier;
  std::string displayName;
  engine::Ref<engine::Sprite> sprite;
};

// A burst of pull and top speed.
class NitroBooster : public Booster {
 public:
  static void Describe(engine::Schema<NitroBooster>& schema);

  ::InappItem InappItem() const override { return InappItem::NITROBOOSTER; }
  float PullPowerMultiplier() const { return pullPowerMultiplier; }
  float SpeedMultiplier() const { return speedMultiplier; }
  float PullPowerTime() const { return pullPowerTime; }
  // How much longer than the pull the top speed lasts.
  float SpeedTime() const { return speedTime; }

 private:
  float pullPowerMultiplier = 3;
  float speedMultiplier = 1.44f;
  float pullPowerTime = 3.6f;
  float speedTime = 0.8f;
};

// No damage for a while.
class ShieldBooster : public Booster {
 public:
  static void Describe(engine::Schema<ShieldBooster>& schema);

  ::InappItem InappItem() const override { return InappItem::SHIELDBOOSTER; }
  float ActiveTime() const { return activeTime; }

 private:
  float activeTime = 0;
};

// Fills the tank the first time it runs dry.
class FuelRefillBooster : public Booster {
 public:
  ::InappItem InappItem() const override { return InappItem::FUELREFILLBOOSTER; }
};

// Continues a race that has ended early.
class ReviveBooster : public Booster {
 public:
  ::InappItem InappItem() const override { return InappItem::REVIVEBOOSTER; }
};

// Extra levels on one upgrade line.
class UpgradeBooster : public Booster {
 public:
  static void Describe(engine::Schema<UpgradeBooster>& schema);

  ::InappItem InappItem() const override { return inappItem; }
  std::string ShortDescription() const override { return engine::Format("{:+}", increase); }
  UpgradeIdentifier Upgrade() const { return upgrade; }
  int Increase() const { return increase; }

 private:
  ::InappItem inappItem{};
  UpgradeIdentifier upgrade{};
  int increase = 0;
};

}  // namespace Brenwick::Boosters
