/*
 * Pays prices straight from the stored balances, and points the store at a section before opening
 * it.
 */
#include "economy/wallet/purchase.h"

#include "economy/counters/shop_gui.h"
#include "economy/wallet/money_handler.h"
#include "shell/home/home_manager.h"

bool TrySpend(int bars, int coins) {
  // Both balances are tested before either is changed; a price of zero skips its test.
  if ((bars > 0 && MoneyHandler::Golds() < bars) || (coins > 0 && MoneyHandler::Coins() < coins)) return false;
  MoneyHandler::SetGolds(MoneyHandler::Golds() - bars);
  MoneyHandler::SetCoins(MoneyHandler::Coins() - coins);
  if (shop_GUI::Instance) shop_GUI::Instance->set_money_text(-bars, -coins, 0);
  return true;
}

void OpenStoreAt(StoreMenu::ScrollTarget section) {
  StoreMenu::AutoScrollWait = true;
  StoreMenu::AutoScrollTarget = section;
  HomeManager::Instance->OpenStore();
}
