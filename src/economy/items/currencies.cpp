/*
 * Registers the three currency assets and binds their pictures; coins and gold add no fields of
 * their own, so they share the Describe of PiledCurrency.
 */
#include "economy/items/currencies.h"

#include "engine/content/schema.h"

ENGINE_ASSET(CurrencyCoin);
ENGINE_ASSET(CurrencyGold);
ENGINE_ASSET(CurrencyHelmet);

void PiledCurrency::Describe(engine::Schema<PiledCurrency>& schema) {
  schema.Field("singleItemSprite", &PiledCurrency::singleItemSprite)
      .Field("multipleItemSprite", &PiledCurrency::multipleItemSprite);
}

void CurrencyHelmet::Describe(engine::Schema<CurrencyHelmet>& schema) {
  schema.Field("sprite", &CurrencyHelmet::sprite);
}
