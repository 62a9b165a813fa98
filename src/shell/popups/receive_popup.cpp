/*
 * Shows the amounts of a reward and sends them to the counters when collected. Load clones the
 * prefab, has Initialize store the amounts and fill the rows, and then shows the popup.
 * CloseWithEffect reads the stored amounts back and starts a routine that waits for the effects,
 * hides the popup and runs the caller's action.
 */
#include "shell/popups/receive_popup.h"

#include "economy/counters/effect_earning.h"
#include "economy/wallet/money_handler.h"
#include "engine/content/schema.h"
#include "engine/ui/text.h"
#include "shell/foundation/resources_controller_v1.h"
#include "shell/popups/share_gui.h"

using engine::Ref;

ENGINE_COMPONENT(ReceivePopup);

void ReceivePopup::Describe(engine::Schema<ReceivePopup>& schema) {
  schema.Inherit<popup_core>()
      .Field("background", &ReceivePopup::background)
      .Field("backgroundItemWidths", &ReceivePopup::backgroundItemWidths)
      .Field("okButton", &ReceivePopup::okButton)
      .Field("titleText", &ReceivePopup::titleText)
      .Field("goldText", &ReceivePopup::goldText)
      .Field("coinText", &ReceivePopup::coinText)
      .Field("expText", &ReceivePopup::expText)
      .Field("goldObject", &ReceivePopup::goldObject)
      .Field("coinObject", &ReceivePopup::coinObject)
      .Field("expObject", &ReceivePopup::expObject)
      .Action("CloseWithEffect", &ReceivePopup::CloseWithEffect);
}

Ref<ReceivePopup> ReceivePopup::Load(int goldAmount, int coinAmount, int expAmount, std::optional<std::string> title,
                                     wenz_event onCloseAction) {
  const auto popup =
      resources_controller_v1::load_prefab_CLONE("popup/receive_GUI", share_GUI::Root(), false)->Get<ReceivePopup>();
  popup->Initialize(goldAmount, coinAmount, expAmount, title.value_or("RECEIVED"), std::move(onCloseAction));
  popup->Show(false);
  return popup;
}

void ReceivePopup::Initialize(int gold, int coins, int exp, std::string title, wenz_event onClose) {
  goldAmount = gold;
  coinAmount = coins;
  expAmount = exp;
  onCloseAction = std::move(onClose);
  titleText->SetText(std::move(title));

  // Returns whether the row is visible, so the three results add up to the row count. An amount of
  // zero or less hides its row.
  const auto showRow = [](engine::Object& row, engine::Text& text, int amount) {
    row.SetActive(amount > 0);
    text.SetText(MoneyHandler::FormatMoney(amount));
    return amount > 0;
  };
  const int rows = showRow(*goldObject, *goldText, gold) + showRow(*coinObject, *coinText, coins) +
                   showRow(*expObject, *expText, exp);
  // One visible row takes the first width and three take the third. No rows also take the first,
  // and a list that is too short gives its last.
  const int width = engine::Clamp(rows - 1, 0, engine::Count(backgroundItemWidths) - 1);
  background->SetSize({engine::At(backgroundItemWidths, width), background->Parent()->Size().y});
  // CloseWithDelay hides the button, so a popup that is filled again needs it back.
  okButton->SetActive(true);
}

void ReceivePopup::CloseWithEffect() {
  using enum effect_earning::TYPE;
  // The three effects start together and the longest decides the wait: results of 0.5, 1.2 and 0
  // wait 1.2 seconds.
  StartRoutine(CloseWithDelay(std::max({effect_earning::spawn_to_counter(GOLD, goldObject, goldAmount),
                                        effect_earning::spawn_to_counter(COIN, coinObject, coinAmount),
                                        effect_earning::spawn_to_counter(EXP, expObject, expAmount)})));
}

engine::Routine ReceivePopup::CloseWithDelay(float delay) {
  // Hidden before the wait, so the button cannot be tapped again while the effects run.
  okButton->SetActive(false);
  co_await engine::RealSeconds(delay);
  close();
  // A copy, because the action may open this popup again.
  if (const wenz_event action = onCloseAction) action();
}
