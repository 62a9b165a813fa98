/*
 * Lets the wallet's currencies be handled like any other item. The classes hold pictures but no
 * amounts: reading and setting go straight to MoneyHandler, so AddAmount on one of these assets
 * changes the player's balance. Coins and gold inherit two pictures and differ in which one stands
 * for them, while helmets have a single one.
 */
#pragma once

#include "economy/items/tradeable_object.h"
#include "economy/wallet/money_handler.h"

// A currency that is pictured both alone and in a pile.
class PiledCurrency : public TradeableObject {
 public:
  static void Describe(engine::Schema<PiledCurrency>& schema);

  const engine::Ref<engine::Sprite>& SingleItemSprite() const { return singleItemSprite; }
  const engine::Ref<engine::Sprite>& MultipleItemSprite() const { return multipleItemSprite; }

 private:
  engine::Ref<engine::Sprite> singleItemSprite;
  engine::Ref<engine::Sprite> multipleItemSprite;
};

class CurrencyCoin : public PiledCurrency {
 public:
  // Coins are represented by the pile wherever an item is shown by one picture.
  engine::Ref<engine::Sprite> Sprite() const override { return MultipleItemSprite(); }
  ::InappItem InappItem() const override { return InappItem::COIN; }
  int Amount() const override { return MoneyHandler::Coins(); }
  void SetAmount(int amount) override { MoneyHandler::SetCoins(amount); }
};

class CurrencyGold : public PiledCurrency {
 public:
  // Gold uses the single piece here; its pile is reached through MultipleItemSprite.
  engine::Ref<engine::Sprite> Sprite() const override { return SingleItemSprite(); }
  ::InappItem InappItem() const override { return InappItem::GOLD; }
  int Amount() const override { return MoneyHandler::Golds(); }
  void SetAmount(int amount) override { MoneyHandler::SetGolds(amount); }
};

class CurrencyHelmet : public TradeableObject {
 public:
  static void Describe(engine::Schema<CurrencyHelmet>& schema);

  engine::Ref<engine::Sprite> Sprite() const override { return sprite; }
  ::InappItem InappItem() const override { return InappItem::HELMET; }
  int Amount() const override { return MoneyHandler::Helmets(); }
  void SetAmount(int amount) override { MoneyHandler::SetHelmets(amount); }

 private:
  engine::Ref<engine::Sprite> sprite;
};
