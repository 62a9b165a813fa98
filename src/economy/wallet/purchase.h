#pragma once

#include "store/store_menu.h"

// Takes the price from the wallet and lets the counters follow. False, with nothing taken, when the player is short.
[[nodiscard]] bool TrySpend(int bars, int coins);

// Where a player who is short is sent.
void OpenStoreAt(StoreMenu::ScrollTarget section);
