/*
 * Chooses the picture for a reward: the two plain car items go straight to the car poster, and the
 * rest pass through the catalogue, where a car asset still gets that poster.
 */
#include "modes/weekly_challenge/reward_preview.h"

#include "economy/items/car.h"
#include "economy/items/gem.h"
#include "economy/wallet/money_handler.h"
#include "engine/content/template.h"
#include "store/posters/special_offer_poster.h"

void RewardPreview::Show(InappItem item, int amount, const engine::Ref<engine::Object>& parent, bool anyGem) const {
  using enum InappItem;
  const auto showCar = [&](int car) { carReward->Instantiate(parent)->Get<SpecialOfferCarPoster>()->Initialize(car); };
  const auto showItem = [&](const engine::Ref<engine::Sprite>& sprite) {
    rewardPoster->Instantiate(parent)->Get<SpecialOfferPoster>()->Initialize(sprite, MoneyHandler::FormatMoney(amount));
  };
  if (item == CAR || item == CARUNLOCK) return showCar(amount);
  // Comes before the lookup, so the card shows the general gem picture instead of a particular
  // gem's.
  if (anyGem && (item == GEM || item == OWNEDCARGEM)) return showItem(Gem::DefaultSprite());
  const auto asset = TradeableObject::GetTradeableObject(item);
  if (!asset) return;
  // Here the car's index comes from the asset, not from the amount.
  if (const auto car = asset.As<Car>()) return showCar(car->CarID());
  showItem(asset->Sprite());
}
