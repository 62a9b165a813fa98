/*
 * Grants a product's items, then shows them as posters. Open walks through the items, grants goods
 * and charges prices at once, and gathers what concerns a car in one CarGrant, which is carried
 * out after the walk. Preferences are saved next, and only then are the backdrop, the garage and
 * the user brought up to date. Gold and coins are already in the player's hands by then: the
 * pending amounts only feed the effect that Close starts.
 */
#include "store/purchase_finished_panel.h"

#include "economy/counters/effect_earning.h"
#include "economy/counters/shop_gui.h"
#include "economy/items/car.h"
#include "economy/items/gem.h"
#include "economy/skins/customization.h"
#include "economy/wallet/money_handler.h"
#include "engine/content/schema.h"
#include "engine/content/template.h"
#include "engine/storage/prefs.h"
#include "server/analytics.h"
#include "server/user_manager.h"
#include "shell/audio/sound_manager.h"
#include "shell/garage/garage_car.h"
#include "shell/garage/garage_selector_gui.h"
#include "shell/garage/vehicle_selector.h"
#include "shell/home/home_manager.h"
#include "shell/paint_shop/customization_manager.h"
#include "store/iap_manager.h"
#include "store/offers/special_offer_screen.h"
#include "store/posters/poster_backdrop.h"
#include "store/posters/special_offer_poster.h"

using engine::Ref;
using enum InappItem;

ENGINE_COMPONENT(PurchaseFinishedPanel);

namespace {

// Takes a price from the wallet and passes the counters the change, not the balance: Charge(50, 0)
// hands them -50 and 0. The saturating subtraction stops at the limits of the type where a plain
// one would overflow.
void Charge(int bars, int coins) {
  MoneyHandler::SetGolds(engine::SaturatingSubtract(MoneyHandler::Golds(), bars));
  MoneyHandler::SetCoins(engine::SaturatingSubtract(MoneyHandler::Coins(), coins));
  shop_GUI::Instance->set_money_immediate(engine::SaturatingSubtract(0, bars), engine::SaturatingSubtract(0, coins), 0);
}

// Writes two entries: one marks the skin as owned, under an ID made of kind and index, and one
// makes it the skin in use. An index of -1 leaves both as they were, while 0 is a real index.
void OwnAndWear(std::string_view carName, std::string_view kind, int index) {
  if (index == -1) return;
  Customization::SetInt(carName, Customization::CreateID(kind, index), 1);
  Customization::SetInt(carName, kind, index);
}

}  // namespace

void PurchaseFinishedPanel::Describe(engine::Schema<PurchaseFinishedPanel>& schema) {
  using Self = PurchaseFinishedPanel;
  schema.Field("background", &Self::background)
      .Field("layout", &Self::layout)
      .Field("itemPosterTemplate", &Self::itemPosterTemplate)
      .Field("carPosterTemplate", &Self::carPosterTemplate)
      .Field("backgroundItemWidths", &Self::backgroundItemWidths)
      .Action("Close", &Self::Close);
}

void PurchaseFinishedPanel::Open(const SKUDescriptor& product) {
  Owner().SetActive(true);
  // Old posters have to go, since the number of children decides the backdrop's width below.
  layout->DestroyChildren();
  // Money left from a product whose panel was never closed must not fly along with this one.
  pendingGold = pendingCoin = 0;

  // Car items may come in any order, so they are only collected here. CAR 7, PAINTUNLOCK 3 and
  // CARUNLOCK together give index 7, paint 3 and unlock. Without an index, a paint or wheel has no
  // effect.
  CarGrant car;
  for (const ItemAmount pair : product.GetItems()) Grant(pair, car);
  const bool hasCar = car.index != -1 && engine::Guarded([&] { GrantCar(car); });
  const auto offers = SpecialOfferScreen::Instance;
  if (offers && product.identifier == offers->UkrainianDealID()) offers->SetUkrainianDealPurchased(true);
  engine::Prefs::Save();

  const auto unlocks = std::ranges::count(product.keys, CARUNLOCK);
  // A CARUNLOCK has no poster of its own but still counts for the width. CAR, CARUNLOCK and GEM
  // make two posters and get the width for three.
  FitPosterBackdrop(*background, backgroundItemWidths, layout->ChildCount() + static_cast<int>(unlocks));
  if (product.removeAfterPurchase) IAPManager::Instance->OnRemoveAfterPurchase(product.identifier);
  if (!hasCar) return;
  ShowInGarage(car);
  // A product that names a car but neither unlocks nor dresses it has changed nothing about it, so
  // no update is sent.
  if (car.unlock || car.paint != -1 || car.wheel != -1) UserManager::Instance->UpdateUser();
}

void PurchaseFinishedPanel::Grant(ItemAmount pair, CarGrant& car) {
  const auto [item, amount] = pair;
  // Such an item names its car by itself, so the amount is not read, and it brings the unlock with
  // it.
  if (kCarItems.Contains(item)) {
    car.index = kCarItems.CarOf(item);
    car.unlock = true;
    return;
  }
  switch (item) {
    case GOLDPRICE:
      // Prices are listed among the items, but their amounts are taken away.
      return Charge(amount, 0);
    case COINPRICE:
      return Charge(0, amount);
    case CAR:
      // For cars, paints and wheels the amount is an index, not a quantity: CAR with 7 means car
      // 7.
      car.index = amount;
      return;
    case CARUNLOCK:
      car.unlock = true;
      return;
    case PAINTUNLOCK:
      car.paint = amount;
      return;
    case WHEELUNLOCK:
      car.wheel = amount;
      return;
    case MAPUNLOCK:
      return;
    default:
      return GrantGoods(pair);
  }
}

void PurchaseFinishedPanel::GrantGoods(ItemAmount pair) {
  // Unlike a lootbox, a purchase draws no gem: offers have drawn theirs already.
  const Ref<TradeableObject> goods = pair.item == GEM || pair.item == OWNEDCARGEM
                                         ? Ref<TradeableObject>(engine::At(Gem::All(), 0))
                                         : TradeableObject::GetTradeableObject(pair.item);
  // An item without an object behind it is passed over, with no grant and no poster.
  if (!goods) return;
  goods->AddAmount(pair.amount);
  const Go poster = &CreatePoster(*goods, pair.amount)->Owner();
  if (pair.item == GOLD) {
    // The poster is kept as the place from which Close sends the money to the counter.
    goldGO = poster;
    pendingGold = pair.amount;
  } else if (pair.item == COIN) {
    coinGO = poster;
    pendingCoin = pair.amount;
  }
}

// The skins reach the disk before the preferences do: granting them again after a crash does no harm.
void PurchaseFinishedPanel::GrantCar(const CarGrant& car) {
  const CarData& data = engine::At(Customization::Cars(), car.index);
  // Without the unlock, ownership stays as it is, but the paint and wheel are still stored.
  if (car.unlock) {
    engine::Prefs::SetInt(Car::OwnershipKey(car.index), 1);
    Analytics::Log(engine::Format("Car{}_unlock", car.index));
  }
  Customization::LoadOrCreate();
  OwnAndWear(data.carName, "Paint", car.paint);
  OwnAndWear(data.carName, "Wheel", car.wheel);
  engine::Guarded(Customization::Save);
  CreatePoster(car.index, car.paint, car.wheel, data.displayName);
}

void PurchaseFinishedPanel::ShowInGarage(const CarGrant& car) {
  const auto table = garage_selector_GUI::Instance();
  const garage_selector_GUI::Item* card = table ? table->GetCarWithIngameIndex(car.index) : nullptr;
  // A car without a card in the garage has nothing to select, so the garage and the shown skin
  // stay as they are.
  if (!card) return;
  if (car.unlock) {
    VehicleSelector& garage = *HomeManager::Instance->GaragePanel();
    // The garage counts cars by an index of its own, which the card supplies, while car.index is
    // the in-game one.
    garage.SelectCarGarage(card->garageCar->garageIndex);
    garage.UpdateCarLockedState(card->garageCar->garageIndex);
  }
  CustomizationManager::Instance->ShowStoredSkin(car.index);
}

Ref<SpecialOfferPoster> PurchaseFinishedPanel::CreatePoster(const ITradeable& item, int amount) {
  // Being placed in the layout is what makes the poster count towards the backdrop's width.
  const auto poster = itemPosterTemplate->Instantiate(layout)->Get<SpecialOfferPoster>();
  poster->Initialize(item, amount);
  return poster;
}

Ref<SpecialOfferCarPoster> PurchaseFinishedPanel::CreatePoster(int car, int paint, int wheel, std::string description) {
  const auto poster = carPosterTemplate->Instantiate(layout)->Get<SpecialOfferCarPoster>();
  poster->Initialize(car, paint, wheel, std::move(description));
  return poster;
}

void PurchaseFinishedPanel::Close() {
  SoundManager::upgrade_sound();
  Owner().SetActive(false);
  // The exchange leaves 0 behind, so a second Close doesn't send the same money again.
  effect_earning::spawn_to_counter(effect_earning::TYPE::GOLD, goldGO, std::exchange(pendingGold, 0));
  effect_earning::spawn_to_counter(effect_earning::TYPE::COIN, coinGO, std::exchange(pendingCoin, 0));
}

// This hangs on the panel being disabled, so the transaction also ends when something other than
// Close switches it off.
void PurchaseFinishedPanel::OnDisable() { IAPManager::FinishTransaction(); }
