#pragma once

#include "engine/core/color.h"
#include "engine/scene/component.h"
#include "vehicle/boosters/booster.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// A booster's tile, with its stock.
class BoosterButton : public engine::Component {
 public:
  static void Describe(engine::Schema<BoosterButton>& schema);
  // The store's id of the pack of a booster; empty for an unknown identifier.
  static std::string PackProduct(std::string_view identifier);

  // Reads the stock again and drops the selection.
  void Refresh();
  void OnClick();
  void SetNormal() { Show(false, normalBackgroundSprite, {}); }
  void SetDisabled() { Show(false, emptyBackgroundSprite, emptyIconColor); }
  void SetSelected() { Show(true, selectedBackgroundSprite, {}); }

 private:
  using Picture = engine::Ref<engine::Sprite>;

  void OnEnable() override { Refresh(); }
  void ShowPackPrice();
  void Show(bool selected, const Picture& background, engine::Color iconColor);

  engine::Ref<Brenwick::Boosters::Booster> booster;
  // The pack's price takes the place of the short description.
  bool ShowPrice = false;
  engine::Ref<engine::Image> backgroundImage, iconImage;
  Picture normalBackgroundSprite, emptyBackgroundSprite, selectedBackgroundSprite;
  // Tints the booster's own picture while there is none in stock.
  engine::Color emptyIconColor;
  engine::Ref<engine::Text> shortDescriptionText, amountText;
  engine::Ref<engine::Object> selectedMark;

  bool isSelected = false;
  int boosterAmount = 0;
};
