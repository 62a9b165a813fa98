/*
 * Puts an offer's record on screen, for the store's cards and for the popup. Each SetupOffer
 * checks its record and calls Show, which keeps a copy and fills the shared labels and posters;
 * the view then adds its own texts. From then on OnFrame renews the countdown from that copy.
 */
#include "store/offers/offer_views.h"

#include "economy/items/car.h"
#include "economy/wallet/money_handler.h"
#include "engine/content/schema.h"
#include "engine/ui/text.h"
#include "server/analytics.h"
#include "shell/foundation/utilities.h"
#include "shell/game_controller.h"
#include "store/iap_manager.h"
#include "store/offers/special_offer_descriptor.h"
#include "store/offers/special_offer_screen.h"
#include "store/posters/special_offer_poster.h"

using engine::Ref;

ENGINE_COMPONENT(StoreOffer);
ENGINE_COMPONENT(SpecialOfferPopup);

void OfferView::Describe(engine::Schema<OfferView>& schema) {
  schema.Field("titleText", &OfferView::titleText)
      .Field("priceText", &OfferView::priceText)
      .Optional("timeText", &OfferView::timeText)
      .Field("posters", &OfferView::posters)
      .Field("carPoster", &OfferView::carPoster);
}

void OfferView::Show(const SKUDescriptor& record, const OptionalText& title) {
  // Has to come first, because the title, the price and the items are all looked up through the
  // stored offer.
  offer = record;
  titleText->SetText(title.value_or(SpecialOfferScreen::Title(IsDailyDeal())));
  if (IAPManager::Instance) priceText->SetText(IAPManager::Instance->GetPrice(Sku()));
  ShowItems();
}

// Splits the contents in two: a car goes to its own poster with its paint and wheels, the rest to
// the small posters.
void OfferView::ShowItems() {
  Ref<Car> car;
  std::vector<std::pair<Ref<TradeableObject>, int>> goods;
  for (const auto [item, amount] : offer.GetItems()) {
    // Their amounts are indices that belong to the car, so they are not goods to count.
    if (item == InappItem::PAINTUNLOCK || item == InappItem::WHEELUNLOCK) continue;
    const Ref<TradeableObject> asset = TradeableObject::GetTradeableObject(item);
    if (asset.As<Car>()) {
      car = asset.As<Car>();
    } else if (asset) {
      goods.emplace_back(asset, amount);
    }
  }

  carPoster->Owner().SetActive(static_cast<bool>(car));
  if (car) {
    // -1 tells the poster that the offer names no paint or no wheels.
    carPoster->Initialize(car->CarID(), offer.AmountOf(InappItem::PAINTUNLOCK).value_or(-1),
                          offer.AmountOf(InappItem::WHEELUNLOCK).value_or(-1));
  }
  // With a car and four goods, two goods are shown; without the car, three. The remaining posters
  // are switched off below.
  const int shown = std::min(engine::Count(goods), car ? maxItems - 1 : maxItems);
  for (int i = 0; i < engine::Count(posters); ++i) {
    posters[i]->SetState(i < shown);
    if (i < shown) posters[i]->Initialize(goods[i].first->Sprite(), MoneyHandler::FormatMoney(goods[i].second));
  }
}

// Without the offer screen no offer counts as the daily deal, which also decides the default title
// and the event that Log sends.
bool OfferView::IsDailyDeal() const {
  return SpecialOfferScreen::Instance && SpecialOfferScreen::Instance->IsDailyDeal(Sku());
}

std::string OfferView::ValueIndication() const {
  const auto asset = SpecialOfferScreen::Instance ? SpecialOfferScreen::Instance->GetOffer(Sku()) : nullptr;
  return asset ? asset->ValueIndication() : "";
}

void OfferView::OnFrame() {
  constexpr int kLongestCountdownDays = 100;
  // The label is optional, and a view without one has no countdown to keep up.
  if (!timeText) return;
  if (!game_controller::TimeInitialized) return timeText->SetText(kUnknownTime);
  const engine::Duration left = offer.TimeLeft();
  // Under 100 days the time is counted down. From 100 on the offer is taken as endless: a card
  // shows dashes, the popup nothing.
  timeText->SetText(left.Days() < kLongestCountdownDays ? Utilities::FormatCountdown(left) : EndlessText());
}

void StoreOffer::Describe(engine::Schema<StoreOffer>& schema) {
  schema.Inherit<OfferView>()
      .Field("valueText", &StoreOffer::valueText)
      .Action("Buy", &StoreOffer::Buy)
      .Action("Log", &StoreOffer::Log);
}

void StoreOffer::SetupOffer(const std::optional<SKUDescriptor>& record, const OptionalText& title) {
  if (!record) return;
  Show(*record, title);
  // Only after Show, since the value is looked up by the id of the offer stored there.
  valueText->SetText(ValueIndication());
}

void StoreOffer::Buy() { IAPManager::Instance->Buy(Sku()); }

void StoreOffer::Log() { Analytics::Log(IsDailyDeal() ? "offer_daily_click" : "offer_special_click", "sku", Sku()); }

void SpecialOfferPopup::Describe(engine::Schema<SpecialOfferPopup>& schema) {
  schema.Inherit<OfferView>()
      .Field("infoText", &SpecialOfferPopup::infoText)
      .Field("infoArea", &SpecialOfferPopup::infoArea)
      .Field("valueText1", &SpecialOfferPopup::valueText1)
      .Field("valueText2", &SpecialOfferPopup::valueText2)
      .Action("OnInfoButtonPressed", &SpecialOfferPopup::OnInfoButtonPressed);
}

void SpecialOfferPopup::SetupOffer(const std::optional<SKUDescriptor>& record, const OptionalText& title,
                                   const OptionalText& additionalInfo) {
  // This only hides: a later call with a record fills the popup but does not switch it on again.
  if (!record || !SpecialOfferScreen::Instance) return Owner().SetActive(false);
  Show(*record, title);
  // The area is shown for any text that is given, even an empty one, and hidden when there is
  // none.
  infoArea->SetActive(additionalInfo.has_value());
  infoText->SetText(additionalInfo.value_or(""));
  valueText1->SetText(ValueIndication());
  valueText2->SetText(ValueIndication());
}
