/*
 * Draws price tags and rating bars. A bar has two layers: both of its setters move the underlay
 * through SetUnderlay, which also ends a running fill, and the overlay then jumps or glides to the
 * same level.
 */
#include "shell/garage/garage_widgets.h"

#include "economy/wallet/money_handler.h"
#include "engine/content/schema.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

ENGINE_COMPONENT(PriceTag);
ENGINE_COMPONENT(CarRatingWidget);

void PriceTag::Describe(engine::Schema<PriceTag>& schema) {
  schema.Field("coinObject", &PriceTag::coinObject)
      .Field("coinText", &PriceTag::coinText)
      .Field("xpObject", &PriceTag::xpObject)
      .Field("xpText", &PriceTag::xpText)
      .Optional("lockXpText", &PriceTag::lockXpText)
      .Optional("lockIcon", &PriceTag::lockIcon);
}

// isUnlocked means that the XP level is reached, not that the car is owned. Both prices are
// written, and the flag only picks which one is visible.
void PriceTag::Init(int levelRequired, int coinPrice, int barPrice, bool isUnlocked) {
  coinText->SetText(MoneyHandler::FormatMoney(coinPrice));
  xpText->SetText(MoneyHandler::FormatMoney(barPrice));
  if (lockXpText) lockXpText->SetText(engine::Format("Level {}", levelRequired));
  coinObject->SetActive(isUnlocked);
  xpObject->SetActive(!isUnlocked);
  if (lockIcon) lockIcon->SetActive(!isUnlocked);
}

void CarRatingWidget::Describe(engine::Schema<CarRatingWidget>& schema) {
  schema.Field("underlay", &CarRatingWidget::underlay).Field("overlay", &CarRatingWidget::overlay);
}

void CarRatingWidget::SetValueImmediate(float value, float offset) {
  overlay->SetFillAmount(SetUnderlay(value, offset));
}

void CarRatingWidget::SetValueOverTime(float value, float offset) {
  filling = StartRoutine(Fill(SetUnderlay(value, offset)));
}

float CarRatingWidget::SetUnderlay(float value, float offset) {
  // A fill still under way would otherwise go on overwriting the overlay with its old target.
  filling.Stop();
  // Squeezes the rating into the part above offset. With offset 0.05, a rating of 0 fills 0.05,
  // 0.5 fills 0.95 * 0.5 + 0.05 = 0.525, and 1 fills the bar.
  underlay->SetFillAmount((1 - offset) * value + offset);
  return underlay->FillAmount();
}

engine::Routine CarRatingWidget::Fill(float target) {
  const float start = overlay->FillAmount();
  co_await engine::Seconds(fillDelay);
  for (float elapsed = 0; elapsed < fillTime;) {
    // Time is added before the fill is set, so the last pass runs with elapsed at or past fillTime
    // and the bar does not stop short of its target.
    elapsed += engine::Time::Delta();
    overlay->SetFillAmount(engine::Lerp(start, target, elapsed / fillTime));
    co_await engine::NextFrame();
  }
}
