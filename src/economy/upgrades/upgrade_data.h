#pragma once

#include "engine/content/assets.h"

// What each level of one upgrade line costs on one car.
class UpgradeData : public engine::Asset {
 public:
  enum class UpgradePriceType { Coin = 0, Video = 1, Helmet = 2 };

  struct Upgrade {
    static void Describe(engine::Schema<Upgrade>& schema);

    UpgradePriceType priceType = UpgradePriceType::Coin;
    // In helmets for a Helmet row, else in coins. A Video row charges it while there is no video.
    int price = 0;
    // Of the car's own kind, on top of the price.
    int gems = 0;
  };

  static void Describe(engine::Schema<UpgradeData>& schema);

  // The price of reaching that level; null when there is no such level.
  const Upgrade* GetUpgrade(int index) const;

 private:
  std::vector<Upgrade> upgrades;
};
