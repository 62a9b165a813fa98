// What the garage sells: cars, a race on trial, gems and booster packs.

#include "ads/ad_manager.h"
#include "economy/items/car.h"
#include "economy/items/gem.h"
#include "economy/wallet/purchase.h"
#include "engine/core/enum.h"
#include "engine/storage/prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "modes/common/race_modes.h"
#include "race/game_manager.h"
#include "server/analytics.h"
#include "server/user_manager.h"
#include "shell/audio/sound_manager.h"
#include "shell/garage/car_buy_confirm.h"
#include "shell/garage/vehicle_selector.h"
#include "shell/home/home_manager.h"
#include "store/iap_manager.h"
#include "vehicle/boosters/booster_button.h"

namespace {

using engine::Format;
using engine::Log;

// Gem IDs start at 0 and the product numbers at 1: GemID 4 gives number 5 and product
// "grv_gempack_05".
int GemNumber(const Gem& gem) { return gem.GemID() + 1; }
std::string GemProduct(const Gem& gem) { return Format("grv_gempack_{:02}", GemNumber(gem)); }

}  // namespace

void VehicleSelector::OpenBuyConfirmPanel(int garageIndex) {
  // Filled before it is shown, so the panel does not come up with the previous car's price.
  confirmPanel->Initialize(garage->GetCarWithItemIndex(garageIndex));
  confirmPanel->Owner().SetActive(true);
}

void VehicleSelector::BuyCarForCoins(int garageIndex) {
  BuyCar(garageIndex, 0, garage->GetCarWithItemIndex(garageIndex).coinPrice);
}

void VehicleSelector::BuyCarForBars(int garageIndex) {
  BuyCar(garageIndex, garage->GetCarWithItemIndex(garageIndex).barPrice, 0);
}

// Callers pass 0 for the currency that is not used. The position is a garage index, and the price
// comes from the table row, not from the panel's copy.
void VehicleSelector::BuyCar(int garageIndex, int bars, int coins) {
  // Payment comes before any change, so a refusal leaves the selection and ownership as they were.
  // The store opens at the gold shop even when coins were short.
  if (!TrySpend(bars, coins)) return OpenStoreAt(StoreMenu::ScrollTarget::GoldShop);
  // Sets SelectedCarIngame, which the ownership key on the next line is built from. The car still
  // counts as locked during this call, so its picture needs the second UpdateCarLockedState
  // further down.
  SelectCarGarage(garageIndex);
  engine::Prefs::SetInt(Car::OwnershipKey(SelectedCarIngame), 1);
  Analytics::Log(Format("Car{}_unlock", SelectedCarGarage));
  garage->LoadItemInfo();
  // A changed selection has hidden the panels. Now that ownership is stored, this swaps the unlock
  // button for the upgrade panel.
  ShowSubPanels();
  SoundManager::upgrade_sound();
  UpdateCarLockedState(garageIndex);
  if (UserManager::Instance) UserManager::Instance->UpdateUser();
}

void VehicleSelector::TryVehicle() {
  Log::Info("TryVehicle clicked");
  const auto ads = AdManager::Instance;
  if (ads && ads->IsShowingAd()) return Log::Error("TryVehicle: AdManager is already showing an ad!");
  if (!AdManager::VideoReady()) return Log::Error("TryVehicle: AdManager cant show ad!");
  // Drops every cancel handler, whoever added it, so a cancelled trial video runs none left from
  // earlier.
  ads->OnRewardedCancelledEvent.Clear();
  // The race hangs on the reward, not on the click. Passing this ties the handler to the garage,
  // and OnDisable removes it by the same key.
  ads->ShowRewarded(this, [this](int) { StartTryRace(); });
}

void VehicleSelector::StartTryRace() {
  Log::Info("TryVehicle earned");
  GameManager::PushRaceMode();
  GameManager::SetSelectedLevel(1);
  SelectRaceMode(GameMode::DeferredRace, 1, GameModeOverlay::TryVehicle);
  Analytics::Log(Format("Car{}_try", SelectedCarGarage));
  Log::Info("TryVehicle start game");
  GameManager::StartGame();
}

void VehicleSelector::OpenGemBuyPanel() {
  HideSubPanels();
  gemBuyPanel->SetActive(true);
  // The selected row needs an upgradeGem, which is dereferenced here and in BuyGem.
  const Gem& gem = *garage->GetCarWithItemIndex(SelectedCarGarage).upgradeGem;
  gemBuyPanelSprite->SetSprite(gem.Sprite());
  const bool canBuy = IAPManager::BillingEnabled() && !IAPManager::IsPendingPurchase;
  gemBuyPanelBuyBtn->SetActive(canBuy);
  // Without billing, or with a purchase pending, the panel still shows the gem's picture but has
  // no buy button, and the price is not asked for.
  if (!canBuy) return;
  gemBuyPanelPriceText->SetText(IAPManager::Instance->GetPrice(GemProduct(gem)));
  Log::Info(GemNumber(gem) < 10 ? "{} current gem id" : "{}current gem id", GemNumber(gem));
  Analytics::Log("Buygem_show", "Gem", Format("{:02}", GemNumber(gem)));
}

void VehicleSelector::BuyGem() {
  const Gem& gem = *garage->GetCarWithItemIndex(SelectedCarGarage).upgradeGem;
  Log::Info("Gem ID {}Gem inapp name {}", gem.GemID(), engine::EnumName(gem.InappItem()));
  Log::Info("{}current gem id", GemNumber(gem));
  IAPManager::Instance->Buy(GemProduct(gem));
  // The panel closes and the store opens whatever comes of the purchase, as no result is looked at
  // here.
  gemBuyPanel->SetActive(false);
  HomeManager::Instance->OpenStore();
}

void VehicleSelector::OpenBoosterBuyPanel() {
  HideSubPanels();
  boosterBuyPanel->SetActive(true);
  Analytics::Log("Buybooster_show");
}

void VehicleSelector::BuyBooster(engine::Ref<engine::Object> button) {
  // "Fuel Refill Booster" names the booster "FuelRefillBooster".
  std::string identifier = button->Name();
  std::erase(identifier, ' ');
  // An empty product means there is no pack for this name. Nothing is bought then, but the panels
  // still close and the store still opens.
  if (const std::string product = BoosterButton::PackProduct(identifier); !product.empty()) {
    IAPManager::Instance->Buy(product);
  }
  boosterBuyPanel->SetActive(false);
  boosterSelectorPanel->SetActive(false);
  upgrade_panel->SetActive(false);
  HomeManager::Instance->OpenStore();
}
