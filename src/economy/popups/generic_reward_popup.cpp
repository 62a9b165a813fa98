/*
 * Builds one poster for each reward item that can be resolved and runs the caller's action when
 * the popup is closed. Both Open overloads end in the same code, and the action waits in onClosed
 * until Close takes it.
 */
#include "economy/popups/generic_reward_popup.h"

#include "economy/items/car.h"
#include "economy/wallet/money_handler.h"
#include "engine/content/schema.h"
#include "engine/content/template.h"
#include "engine/ui/text.h"
#include "store/posters/special_offer_poster.h"

ENGINE_COMPONENT(GenericRewardPopup);

void GenericRewardPopup::Describe(engine::Schema<GenericRewardPopup>& schema) {
  schema.Field("titleText", &GenericRewardPopup::titleText)
      .Field("layout", &GenericRewardPopup::layout)
      .Field("itemPosterTemplate", &GenericRewardPopup::itemPosterTemplate)
      .Field("carPosterTemplate", &GenericRewardPopup::carPosterTemplate)
      .Action("Close", &GenericRewardPopup::Close);
}

void GenericRewardPopup::Open(const Reward& reward, std::string title, std::function<void()> closeAction) {
  titleText->SetText(std::move(title));
  onClosed = std::move(closeAction);
  // Clears the posters of an earlier reward, which would otherwise stand beside the new ones.
  layout->DestroyChildren();
  for (const auto& [id, amount] : reward) {
    // An id that names a whole kind, such as GEM, is drawn here again, so pass the concrete id to
    // show what was granted. An id that resolves to nothing gets no poster.
    const auto item = TradeableObject::GetTradeableObject(id);
    // Cars are tested first, because they are items too and would otherwise get the plain poster
    // with an amount.
    if (const auto car = item.As<Car>()) {
      carPosterTemplate->Instantiate(layout)->Get<SpecialOfferCarPoster>()->Initialize(car->CarID());
    } else if (item) {
      const auto poster = itemPosterTemplate->Instantiate(layout)->Get<SpecialOfferPoster>();
      poster->Initialize(item->Sprite(), MoneyHandler::FormatMoney(amount));
    }
  }
  Owner().SetActive(true);
}

void GenericRewardPopup::Open(const GenericSaveData::WeeklyChallengeRewardData& reward,
                              std::function<void()> closeAction) {
  Open({{reward.RewardItem(), reward.RewardValue()}}, defaultTitle, std::move(closeAction));
}

void GenericRewardPopup::Close() {
  // Hidden first, because the action may open it again.
  Owner().SetActive(false);
  // The exchange empties onClosed before the call. An action that opens the popup again can thus
  // store its successor, and a second Close does not repeat the old one.
  if (const auto action = std::exchange(onClosed, {})) action();
}
