/*
 * Declares a panel that offers one car in one currency and remembers that car between Initialize
 * and the buy call.
 */
#pragma once

#include "shell/garage/garage_selector_gui.h"

namespace engine {
class Text;
}

// Asks before a car is bought.
class CarBuyConfirm : public engine::Component {
 public:
  static constexpr auto unlockedText = "Unlock this car for coins now!";
  static constexpr auto lockedText = "Reach XP Level {0} or\n\nUnlock for gold bars now!";

  static void Describe(engine::Schema<CarBuyConfirm>& schema);

  void Initialize(const garage_selector_GUI::Item& row);
  void BuyForCoins();
  void BuyForBars();
  void Close() { Owner().SetActive(false); }

 private:
  engine::Ref<engine::Object> coinButton, barButton;
  engine::Ref<engine::Text> coinButtonText, barButtonText, messageText;
  // A copy, so it keeps the index_temp the row had at Initialize. The price charged is read again
  // from the table.
  garage_selector_GUI::Item car;
};
