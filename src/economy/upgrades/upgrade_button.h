#pragma once

#include "economy/upgrades/upgrade_data.h"
#include "economy/upgrades/upgrade_identifier.h"
#include "engine/scene/component.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class UpgradeCar;

// The card of one upgrade line: its level, and the one way in which the next can be bought.
class UpgradeButton : public engine::Component {
 public:
  static void Describe(engine::Schema<UpgradeButton>& schema);

  void Initialize(engine::Ref<UpgradeData> table, int upgradeLevel);
  void CoinButtonClicked();
  void VideoButtonClicked();
  void HelmetButtonClicked();

 private:
  void OnFrame() override { ShowOffer(); }

  void ShowOffer();
  void Buy(void (UpgradeCar::*purchase)(UpgradeIdentifier));

  engine::Ref<engine::Button> videoButton, coinButton, helmetButton;
  engine::Ref<engine::Object> checkMark, gemArea;
  engine::Ref<engine::Text> priceText, gemPriceText, helmetPriceText, upgradeLevelText;
  engine::Ref<engine::Image> gemPriceIcon, levelBar;
  UpgradeIdentifier upgradeIdentifier = UpgradeIdentifier::None;

  engine::Ref<UpgradeData> upgrade;
  const UpgradeData::Upgrade* nextUpgradePrice = nullptr;
};

// Marks the panel that explains the upgrades.
class upgradeInfoPanel : public engine::Component {
 public:
  static inline engine::Ref<upgradeInfoPanel> instance;

 private:
  void OnCreate() override { instance = this; }
};
