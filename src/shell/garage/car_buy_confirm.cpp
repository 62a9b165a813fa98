/*
 * Fills a confirmation panel from one row of the car table and hands the player's choice to
 * VehicleSelector. Initialize has to run before a buy action, because both actions use the row it
 * copied. No money moves here: the panel closes after the purchase call whether or not the balance
 * was enough.
 */
#include "shell/garage/car_buy_confirm.h"

#include "economy/wallet/money_handler.h"
#include "engine/content/schema.h"
#include "engine/ui/text.h"
#include "shell/garage/vehicle_selector.h"

ENGINE_COMPONENT(CarBuyConfirm);

void CarBuyConfirm::Describe(engine::Schema<CarBuyConfirm>& schema) {
  schema.Field("coinButton", &CarBuyConfirm::coinButton)
      .Field("barButton", &CarBuyConfirm::barButton)
      .Field("coinButtonText", &CarBuyConfirm::coinButtonText)
      .Field("barButtonText", &CarBuyConfirm::barButtonText)
      .Field("messageText", &CarBuyConfirm::messageText)
      .Action("BuyForCoins", &CarBuyConfirm::BuyForCoins)
      .Action("BuyForBars", &CarBuyConfirm::BuyForBars)
      .Action("Close", &CarBuyConfirm::Close);
}

void CarBuyConfirm::Initialize(const garage_selector_GUI::Item& row) {
  car = row;
  // The XP level picks the one button shown. With levelRequired 5, a player at level 4 sees the
  // bar button and "Reach XP Level 5 or", and a player at level 5 sees the coin button.
  coinButton->SetActive(car.ShowCoinPrice());
  barButton->SetActive(!car.ShowCoinPrice());
  coinButtonText->SetText(MoneyHandler::FormatMoney(car.coinPrice));
  barButtonText->SetText(MoneyHandler::FormatMoney(car.barPrice));
  messageText->SetText(car.ShowCoinPrice() ? unlockedText : engine::Format(lockedText, car.levelRequired));
}

void CarBuyConfirm::BuyForCoins() {
  VehicleSelector::Instance->BuyCarForCoins(car.index_temp);
  Close();
}

void CarBuyConfirm::BuyForBars() {
  VehicleSelector::Instance->BuyCarForBars(car.index_temp);
  Close();
}
