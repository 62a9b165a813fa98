/*
 * Stores the purchase history in Prefs and reports store purchases to analytics. A flag, a counter
 * and numbered slots with product ids make up the history. LogStorePurchaseInfo fills the next
 * free slot and then sends two events. It reads the counter without raising it, so the caller has
 * to count the purchase first.
 */
#include "economy/skins/customization.h"
#include "economy/wallet/money_handler.h"
#include "engine/storage/prefs.h"
#include "server/analytics.h"
#include "shell/foundation/utilities.h"
#include "shell/garage/garage_selector_gui.h"
#include "store/iap_manager.h"

using engine::Format;
using engine::Prefs;

namespace {

constexpr auto kHasMadePurchaseKey = "HasMadePurchase";
constexpr auto kPurchaseCountKey = "PurchaseCount";
constexpr auto kNoPurchase = "none";
// Only the first four purchases are kept. A fifth finds no free slot and overwrites nothing.
constexpr int kHistoryLength = 4;

const std::string& CarName(int car) { return engine::At(Customization::Cars(), car).displayName; }

// A character for each car of the garage: its initial, or 0 while it is locked.
std::string UnlockedCars() {
  const auto garage = garage_selector_GUI::Instance();
  // With no garage present, the report carries an empty string.
  if (!garage) return {};
  std::string cars;
  for (const auto& car : garage->item) {
    cars += car.IsLocked() ? "0" : engine::CutToUtf16Length(CarName(car.IngameIndex()), 1);
  }
  return cars;
}

}  // namespace

bool IAPManager::HasMadePurchase() { return Prefs::GetInt(kHasMadePurchaseKey) == 1; }
void IAPManager::SetHasMadePurchase(bool made) { Utilities::SetPlayerPref(kHasMadePurchaseKey, made ? 1 : 0); }

int IAPManager::PurchaseCount() { return Prefs::GetInt(kPurchaseCountKey); }
void IAPManager::SetPurchaseCount(int count) { Utilities::SetPlayerPref(kPurchaseCountKey, count); }

// An unset slot reads as kNoPurchase, which is how LogStorePurchaseInfo recognises a free one.
std::string IAPManager::Purchase(int number) { return Prefs::GetString(Format("Purchase{}", number), kNoPurchase); }
void IAPManager::SetPurchase(int number, std::string_view id) { Prefs::SetString(Format("Purchase{}", number), id); }

void IAPManager::LogStorePurchaseInfo(const SKUDescriptor& product) {
  for (int number = 1; number <= kHistoryLength; ++number) {
    if (Purchase(number) != kNoPurchase) continue;
    SetPurchase(number, product.identifier);
    break;
  }

  // The slot is filled before the parameters are gathered, so the report includes this purchase.
  // The 1LL makes the day a 64-bit sum, which can't overflow when TimesRewarded is at the top of
  // int.
  Analytics::Parameters player = {{"xp_level", std::to_string(MoneyHandler::XPLevel())},
                                  {"day", std::to_string(Prefs::GetInt("TimesRewarded") + 1LL)},
                                  {"unlocked_cars", UnlockedCars()}};
  for (int number = 1; number <= kHistoryLength; ++number) {
    player.emplace_back(Format("purchase{}", number), Purchase(number));
  }

  // With a count of 3, goldpack_0 is logged as inapp_goldpack_0_3. A product with a car also gets
  // the car's name, without its spaces.
  std::string name = Format("inapp_{0}_{1}", product.identifier, PurchaseCount());
  if (const auto car = product.AmountOf(InappItem::CAR)) name += "_" + engine::Replace(CarName(*car), " ", "");
  Analytics::Log(name, player);

  // The first event has the product in its name; the second is named by the count alone and so
  // needs it as a parameter.
  player.emplace(player.begin(), "pack_id", product.identifier);
  Analytics::Log(Format("inapp_count_{0}", PurchaseCount()), player);
}
