#pragma once

#include "engine/scene/component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// A car's price: in coins, or in gold bars while the player's XP level is too low.
class PriceTag : public engine::Component {
 public:
  static void Describe(engine::Schema<PriceTag>& schema);

  void Init(int levelRequired, int coinPrice, int barPrice, bool isUnlocked);

 private:
  engine::Ref<engine::Object> coinObject, xpObject, lockIcon;
  engine::Ref<engine::Text> coinText, xpText, lockXpText;
};

// A rating bar. `offset` is the share of it that a rating of 0 fills.
class CarRatingWidget : public engine::Component {
 public:
  static constexpr float fillDelay = 1;
  static constexpr float fillTime = 1;

  static void Describe(engine::Schema<CarRatingWidget>& schema);

  void SetValueImmediate(float value, float offset);
  // The underlay shows the gain at once, and the overlay catches up.
  void SetValueOverTime(float value, float offset);

 private:
  float SetUnderlay(float value, float offset);
  engine::Routine Fill(float target);

  engine::Ref<engine::Image> underlay, overlay;
  engine::RoutineHandle filling;
};
