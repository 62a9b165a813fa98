/*
 * Draws the card of one upgrade line and passes its clicks on to UpgradeCar. UpgradeCar calls
 * Initialize with the line's table and level, which fills the texts and finds the next row;
 * ShowOffer then picks the button to show, and does so again on each frame. A click goes through
 * Buy to the matching purchase in UpgradeCar, which calls Initialize again after a sale, so the
 * card never raises the level itself.
 */
#include "economy/upgrades/upgrade_button.h"

#include "ads/ad_manager.h"
#include "economy/items/gem.h"
#include "economy/upgrades/upgrade_car.h"
#include "economy/wallet/money_handler.h"
#include "engine/content/schema.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

ENGINE_COMPONENT(UpgradeButton);
ENGINE_COMPONENT(upgradeInfoPanel);

void UpgradeButton::Describe(engine::Schema<UpgradeButton>& schema) {
  schema.Field("upgradeIdentifier", &UpgradeButton::upgradeIdentifier)
      .Field("videoButton", &UpgradeButton::videoButton)
      .Field("coinButton", &UpgradeButton::coinButton)
      .Field("helmetButton", &UpgradeButton::helmetButton)
      .Field("checkMark", &UpgradeButton::checkMark)
      .Field("gemArea", &UpgradeButton::gemArea)
      .Field("priceText", &UpgradeButton::priceText)
      .Field("gemPriceText", &UpgradeButton::gemPriceText)
      .Field("helmetPriceText", &UpgradeButton::helmetPriceText)
      .Field("upgradeLevelText", &UpgradeButton::upgradeLevelText)
      .Field("gemPriceIcon", &UpgradeButton::gemPriceIcon)
      .Field("levelBar", &UpgradeButton::levelBar)
      .Action("CoinButtonClicked", &UpgradeButton::CoinButtonClicked)
      .Action("VideoButtonClicked", &UpgradeButton::VideoButtonClicked)
      .Action("HelmetButtonClicked", &UpgradeButton::HelmetButtonClicked);
}

void UpgradeButton::Initialize(engine::Ref<UpgradeData> table, int upgradeLevel) {
  // Levels count from 0 but are shown from 1: level 0 reads "1/20" with the bar at 0.05, level 19
  // reads "20/20" with a full bar.
  constexpr int kLevels = UpgradeCar::kMaxLevel + 1;
  upgrade = std::move(table);
  upgradeLevelText->SetText(engine::Format("{0}/{1}", upgradeLevel + 1, kLevels));
  levelBar->SetFillAmount(static_cast<float>(upgradeLevel + 1) / kLevels);
  if (const auto gem = UpgradeCar::SelectedCarGem()) gemPriceIcon->SetSprite(gem->Sprite());

  // At level 19 this asks for row 20, which GetUpgrade answers with null; the texts then get a
  // zero row, and ShowOffer hides the buttons.
  nextUpgradePrice = upgrade ? upgrade->GetUpgrade(engine::Clamp(upgradeLevel + 1, 0, kLevels)) : nullptr;
  const UpgradeData::Upgrade shown = nextUpgradePrice ? *nextUpgradePrice : UpgradeData::Upgrade{};
  priceText->SetText(MoneyHandler::FormatMoney(shown.price));
  helmetPriceText->SetText(priceText->GetText());
  gemPriceText->SetText(std::to_string(shown.gems));
  ShowOffer();
}

// Runs each frame because a video can become ready while the card is open. A Video row without one
// falls back to the coin button. With no table, neither a button nor the check mark shows.
void UpgradeButton::ShowOffer() {
  using enum UpgradeData::UpgradePriceType;
  const UpgradeData::Upgrade* row = UpgradeCar::IsMaxUpgrade(upgradeIdentifier) ? nullptr : nextUpgradePrice;
  const bool video = row && row->priceType == Video && AdManager::AdsEnabled() && AdManager::VideoReady();
  const bool helmets = row && row->priceType == Helmet;
  videoButton->Owner().SetActive(video);
  helmetButton->Owner().SetActive(helmets);
  coinButton->Owner().SetActive(row && !video && !helmets);
  gemArea->SetActive(row && !video && row->gems > 0);
  checkMark->SetActive(upgrade && !row);

  // The null test comes first, so a finished line never asks for the gem.
  const bool hasGems = row && UpgradeCar::SelectedCarGem()->Amount() >= row->gems;
  for (const auto& button : {coinButton, videoButton, helmetButton}) button->SetInteractable(hasGems);
}

void UpgradeButton::CoinButtonClicked() { Buy(&UpgradeCar::UpgradeForCoins); }
void UpgradeButton::VideoButtonClicked() { Buy(&UpgradeCar::UpgradeForVideo); }
void UpgradeButton::HelmetButtonClicked() { Buy(&UpgradeCar::UpgradeForHelmets); }

void UpgradeButton::Buy(void (UpgradeCar::*purchase)(UpgradeIdentifier)) {
  // None and All have no line and would make UpgradeCar throw, so they are logged here instead.
  if (!engine::HasIndex(kUpgradeLines, LineIndex(upgradeIdentifier))) {
    return engine::Log::Error("Upgrade identifier not handled: {}", engine::EnumName(upgradeIdentifier));
  }
  std::invoke(purchase, *UpgradeCar::Instance(), upgradeIdentifier);
}
