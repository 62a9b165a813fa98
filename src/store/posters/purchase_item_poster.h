#pragma once

#include "engine/core/curve.h"
#include "engine/scene/component.h"

namespace engine {
class Image;
class RawImage;
class Template;
class Text;
}  // namespace engine

class TradeableObject;

// An item out of a lootbox. It stays hidden until it appears in a puff of sparkles.
class PurchaseItemPoster : public engine::Component {
 public:
  static void Describe(engine::Schema<PurchaseItemPoster>& schema);

  void Initialize(float size, engine::Ref<TradeableObject> shownItem, int shownAmount);
  engine::Routine Appear();
  void Show() { StartRoutine(Appear()); }

  const engine::Ref<TradeableObject>& Item() const { return item; }
  int Amount() const { return amount; }

 private:
  void OnDestroy() override;

  engine::Ref<engine::Object> baseTransform, scaledTransform;
  engine::Ref<engine::Image> mainImage;
  engine::Ref<engine::RawImage> fxImage;
  engine::Ref<engine::Text> descriptionText;
  engine::Curve appearCurve;
  engine::Ref<engine::Template> fxTemplate;

  engine::Ref<TradeableObject> item;
  int amount = 0;
  engine::Ref<engine::Object> fxInstance;
};

// How lootboxes count things: "x3", and nothing for a single one.
std::string LootAmountText(int amount);
// Starts a copy of a GuiFX template and shows it in `image`. The caller destroys the copy.
engine::Ref<engine::Object> PlayEffectIn(engine::RawImage& image, const engine::Template& effect);
