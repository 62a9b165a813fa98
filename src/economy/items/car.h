#pragma once

#include "economy/items/tradeable_object.h"

namespace engine {
class Template;
}
class Gem;

// A car as an item: its amount is 1 when it is owned, else 0.
class Car : public TradeableObject {
 public:
  static constexpr auto savePrefix = "Car";

  static void Describe(engine::Schema<Car>& schema);
  static const std::vector<engine::Ref<Car>>& All();
  // The preference that says whether the car with this in-game index is owned.
  static std::string OwnershipKey(int carID) { return savePrefix + std::to_string(carID); }

  int CarID() const { return carID; }
  // Its root has a Customizer.
  const engine::Ref<engine::Template>& Thumbnail() const { return thumbnail; }
  const engine::Ref<::Gem>& Gem() const { return gem; }

  // The body in its first paint, for the lists that show any item by a picture. Its `thumbnail` shows it whole.
  engine::Ref<engine::Sprite> Sprite() const override { return sprite; }
  ::InappItem InappItem() const override { return inappItem; }
  int Amount() const override;
  void SetAmount(int amount) override;

 private:
  int carID = 0;
  engine::Ref<engine::Template> thumbnail;
  engine::Ref<engine::Sprite> sprite;
  ::InappItem inappItem{};
  engine::Ref<::Gem> gem;
};
