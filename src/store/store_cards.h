#pragma once

#include "engine/scene/component.h"

namespace engine {
class Button;
class Image;
class Sprite;
class Text;
}  // namespace engine

class Lootbox;

// The card of a pack that is sold for money, or of an exchange that is paid in gold bars.
class ProductCard : public engine::Component {
 public:
  static void Describe(engine::Schema<ProductCard>& schema);

  // A coin pack keeps its authored reward text.
  void Refresh();

 private:
  std::string product;
  engine::Ref<engine::Text> rewardText, priceText;
};

class LootboxCard : public engine::Component {
 public:
  static void Describe(engine::Schema<LootboxCard>& schema);

  void Show(const Lootbox& box);

 private:
  engine::Ref<engine::Text> rewardText, amountText, priceText, openText;
  engine::Ref<engine::Button> openButton;
};

// Leads to a section of the store. One of them at most is highlighted.
class ShopSideButton : public engine::Component {
 public:
  static inline engine::Ref<ShopSideButton> selected;

  static void Describe(engine::Schema<ShopSideButton>& schema);

  void Select();
  void Deselect();

 private:
  engine::Ref<engine::Image> mainImage;
  engine::Ref<engine::Sprite> defaultSprite, selectedSprite;
};
