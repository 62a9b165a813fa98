/*
 * Shows one item with its amount and reveals it with an effect. Initialize fills in the poster and
 * hides the part that will grow, so it has to run before Appear. Appear starts the effect, waits,
 * then scales that part up, and the effect's copy lives until the poster is destroyed.
 */
#include "store/posters/purchase_item_poster.h"

#include "economy/items/gem.h"
#include "engine/content/schema.h"
#include "engine/content/template.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "shell/effects/gui_fx.h"

using engine::Ref;

ENGINE_COMPONENT(PurchaseItemPoster);

// 1 gives no text and 2 gives "x2". Zero and negative amounts give no text either.
std::string LootAmountText(int amount) { return amount < 2 ? "" : engine::Format("x{}", amount); }

Ref<engine::Object> PlayEffectIn(engine::RawImage& image, const engine::Template& effect) {
  const Ref<engine::Object> instance = effect.Instantiate();
  image.SetTexture(instance->Get<GuiFX>()->Initialize());
  image.SetEnabled(true);
  return instance;
}

void PurchaseItemPoster::Describe(engine::Schema<PurchaseItemPoster>& schema) {
  using Self = PurchaseItemPoster;
  schema.Field("baseTransform", &Self::baseTransform)
      .Field("scaledTransform", &Self::scaledTransform)
      .Field("mainImage", &Self::mainImage)
      .Field("fxImage", &Self::fxImage)
      .Field("descriptionText", &Self::descriptionText)
      .Field("appearCurve", &Self::appearCurve)
      .Field("fxTemplate", &Self::fxTemplate);
}

void PurchaseItemPoster::Initialize(float size, Ref<TradeableObject> shownItem, int shownAmount) {
  constexpr float kGemScale = 0.9f;
  item = std::move(shownItem);
  amount = shownAmount;
  fxImage->SetEnabled(false);
  baseTransform->SetSize({size, size});
  mainImage->SetSprite(item->Sprite());
  mainImage->Owner().SetScale(item.As<Gem>() ? kGemScale : 1);
  descriptionText->SetText(LootAmountText(amount));
  scaledTransform->SetActive(false);
}

engine::Routine PurchaseItemPoster::Appear() {
  constexpr float kLeadSeconds = 0.2f, kGrowSeconds = 0.2f;
  co_await engine::NextFrame();
  fxInstance = PlayEffectIn(*fxImage, *fxTemplate);
  // The effect runs alone for 0.2 seconds, then the item grows for another 0.2.
  co_await engine::Seconds(kLeadSeconds);
  scaledTransform->SetActive(true);
  for (float left = kGrowSeconds; left > 0; left -= engine::Time::RealDelta()) {
    // With 0.05 seconds left, the curve is read at 0.75.
    scaledTransform->SetScale(appearCurve.Evaluate(1 - left / kGrowSeconds));
    co_await engine::NextFrame();
  }
  // The loop ends before the curve is read at 1, so the full size is set outright.
  scaledTransform->SetScale(1);
}

void PurchaseItemPoster::OnDestroy() {
  // There is no effect to destroy if Appear never got as far as starting it.
  if (fxInstance) fxInstance->Destroy();
}
