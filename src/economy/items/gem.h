#pragma once

#include "economy/items/tradeable_object.h"

class Car;

// The gem that one car's upgrades cost.
class Gem : public TradeableObject {
 public:
  static void Describe(engine::Schema<Gem>& schema);
  static const std::vector<engine::Ref<Gem>>& All();
  // Stands for a gem that is still to be drawn.
  static engine::Ref<engine::Sprite> DefaultSprite();

  int GemID() const { return gemID; }
  const engine::Ref<::Car>& Car() const { return car; }

  engine::Ref<engine::Sprite> Sprite() const override { return sprite; }
  ::InappItem InappItem() const override { return inappItem; }
  int Amount() const override;
  void SetAmount(int amount) override;

 private:
  std::string Key() const { return "Gem" + std::to_string(gemID); }

  int gemID = 0;
  engine::Ref<engine::Sprite> sprite;
  int defaultAmount = 0;
  ::InappItem inappItem{};
  engine::Ref<::Car> car;
};
