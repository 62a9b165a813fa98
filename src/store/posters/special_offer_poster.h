#pragma once

#include "engine/scene/component.h"

namespace engine {
class Image;
class Sprite;
class Text;
}  // namespace engine

class ITradeable;

// An item and its amount, as offers and rewards show them. Its template is store/item_poster.
class SpecialOfferPoster : public engine::Component {
 public:
  static void Describe(engine::Schema<SpecialOfferPoster>& schema);

  void Initialize(engine::Ref<engine::Sprite> picture, std::string amount, std::string additional = {});
  // As a purchase shows it: "x3", gold in a pile, an upgrade booster with its levels.
  void Initialize(const ITradeable& item, int amount);
  void SetState(bool active) { Owner().SetActive(active); }

 private:
  engine::Ref<engine::Image> itemIcon;
  engine::Ref<engine::Text> amountText, additionalText;
};

// A car, likewise. Its template is store/car_poster.
class SpecialOfferCarPoster : public engine::Component {
 public:
  static void Describe(engine::Schema<SpecialOfferCarPoster>& schema);

  // By in-game index. A paint or wheel of -1 is the car's default.
  void Initialize(int car, int paint, int wheel, std::string caption = {});
  void Initialize(int car, std::string caption = {}) { Initialize(car, -1, -1, std::move(caption)); }

 private:
  engine::Ref<engine::Object> carParent;
  engine::Ref<engine::Text> carText;
  engine::Vec2 carLocalOffset{0, -25};
  engine::Vec2 carLocalScale{0.6f, 0.6f};

  engine::Ref<engine::Object> thumbnail;
};
