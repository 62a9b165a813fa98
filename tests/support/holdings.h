#pragma once

#include <map>

#include "economy/items/tradeable_object.h"
#include "economy/wallet/money_handler.h"
#include "store/inapp_item.h"

// Everything that the fortune wheel can pay, summed by kind of prize: gems of every car count as one.
inline std::map<InappItem, int> Holdings() {
  using enum InappItem;
  std::map<InappItem, int> held = {{GOLD, MoneyHandler::Golds()}, {COIN, MoneyHandler::Coins()}};
  for (int n = 0; n < wire::kCarCount; ++n) held[GEM] += TradeableObject::GetTradeableObject(kGemItems[n])->Amount();
  for (int n = int(ENGINEBOOSTER); n <= int(REVIVEBOOSTER); ++n) {
    held[InappItem(n)] = TradeableObject::GetTradeableObject(InappItem(n))->Amount();
  }
  return held;
}

// What rose or fell since `before`.
inline std::map<InappItem, int> Gained(const std::map<InappItem, int>& before) {
  std::map<InappItem, int> gained;
  for (const auto& [item, amount] : Holdings()) {
    if (amount != before.at(item)) gained[item] = amount - before.at(item);
  }
  return gained;
}
