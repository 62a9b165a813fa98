#pragma once

#include "engine/scene/component.h"

struct map_data_item;
namespace engine {
class Button;
class Text;
}  // namespace engine

// Draws an entry of the map list: its stars and best run, or its price.
class MapButton : public engine::Component {
 public:
  using Go = engine::Ref<engine::Object>;

  static void Describe(engine::Schema<MapButton>& schema);

  void Show(const map_data_item& map);
  void OnClick();
  const Go& CarParent() const { return carParent; }
  // The map's picture, which the unlock popup shows a copy of.
  const Go& ThumbnailFrame() const { return thumbnailFrame; }

 private:
  void ShowProgress();
  void ShowPrice(const map_data_item& map);

  engine::Ref<engine::Text> mapNameText, bestDistanceText, xpPriceText, coinPriceText, goldPriceText;
  Go unlockedObject, newObject, carParent;
  std::vector<Go> activeStars, inactiveStars;
  Go lockedObject, lockTransform, xpPriceObject, coinPriceButton, goldPriceButton, thumbnailFrame;
  engine::Vec2 lockDefaultPosition, lockOffsetPosition;
  int index = 0;
};

// An older kind of entry, which only knows its button.
class map_item_GUI : public engine::Component {
 public:
  engine::Ref<engine::Button> btn() const;
};
