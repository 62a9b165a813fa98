/*
 * Copies both balances into their labels at creation and again on each frame, so it needs no
 * subscription to the wallet's events.
 */
#include "economy/wallet/money_updater.h"

#include "economy/wallet/money_handler.h"
#include "engine/content/schema.h"
#include "engine/ui/text.h"

ENGINE_COMPONENT(MoneyUpdater);

void MoneyUpdater::Describe(engine::Schema<MoneyUpdater>& schema) {
  schema.Field("barText", &MoneyUpdater::barText).Field("coinText", &MoneyUpdater::coinText);
}

void MoneyUpdater::Show() {
  barText->SetText(std::to_string(MoneyHandler::Golds()));
  coinText->SetText(std::to_string(MoneyHandler::Coins()));
}
