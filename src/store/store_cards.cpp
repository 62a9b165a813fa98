/*
 * Fills the store's cards with texts and moves the highlight between the side buttons. The cards
 * keep no copy of prices or stock: a call to Refresh or Show reads the record or box again and
 * overwrites the texts. The side buttons share one static reference to the highlighted button,
 * which Select hands over from the old one to the new.
 */
#include "store/store_cards.h"

#include "economy/wallet/money_handler.h"
#include "engine/content/schema.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "shell/foundation/utilities.h"
#include "store/iap_manager.h"
#include "store/lootbox.h"

ENGINE_COMPONENT(ProductCard);
ENGINE_COMPONENT(LootboxCard);
ENGINE_COMPONENT(ShopSideButton);

void ProductCard::Describe(engine::Schema<ProductCard>& schema) {
  schema.Field("product", &ProductCard::product)
      .Field("rewardText", &ProductCard::rewardText)
      .Field("priceText", &ProductCard::priceText);
}

void ProductCard::Refresh() {
  const SKUDescriptor& record = IAPManager::GetSKUDescriptor(product);
  if (record.isStoreItem) priceText->SetText(IAPManager::Instance->GetPrice(product));
  // Each item may write a different text. An exchange with COIN 500 and GOLDPRICE 20 gets its
  // reward text from the first pair and its price text from the second.
  for (const auto [item, amount] : record.GetItems()) {
    const std::string number = MoneyHandler::FormatMoney(amount);
    if (item == InappItem::GOLD) rewardText->SetText(number + " golds");
    if (item == InappItem::COIN && !record.isStoreItem) rewardText->SetText(number + " coins");
    if (item == InappItem::GOLDPRICE) priceText->SetText(number);
  }
}

void LootboxCard::Describe(engine::Schema<LootboxCard>& schema) {
  schema.Field("rewardText", &LootboxCard::rewardText)
      .Field("amountText", &LootboxCard::amountText)
      .Field("priceText", &LootboxCard::priceText)
      .Field("openButton", &LootboxCard::openButton)
      .Field("openText", &LootboxCard::openText);
}

void LootboxCard::Show(const Lootbox& box) {
  const engine::Duration cooldown = box.CooldownLeft();
  amountText->SetText(engine::Format("x{}", box.Amount()));
  priceText->SetText(IAPManager::Instance->GetPrice(box.ID()));
  rewardText->SetText(engine::Format("Buy x{}", box.PurchaseAmount()));
  // The label goes by the cooldown alone and the button by CanOpen, so the two are decided
  // separately.
  openText->SetText(cooldown > engine::Duration() ? Utilities::FormatCountdown(cooldown) : "OPEN");
  openButton->SetInteractable(box.CanOpen());
}

void ShopSideButton::Describe(engine::Schema<ShopSideButton>& schema) {
  schema.Field("mainImage", &ShopSideButton::mainImage)
      .Field("defaultSprite", &ShopSideButton::defaultSprite)
      .Field("selectedSprite", &ShopSideButton::selectedSprite);
}

void ShopSideButton::Select() {
  // StoreMenu selects the button in view on every frame, so a repeated choice has to cost nothing.
  if (selected == this) return;
  // Deselect empties the shared reference, so it must run before the assignment; afterwards it
  // would wipe out the new choice.
  if (selected) selected->Deselect();
  selected = this;
  mainImage->SetSprite(selectedSprite);
}

void ShopSideButton::Deselect() {
  selected = nullptr;
  mainImage->SetSprite(defaultSprite);
}
