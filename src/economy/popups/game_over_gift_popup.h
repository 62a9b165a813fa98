#pragma once

#include "engine/scene/component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class TradeableObject;

// Offers a nitro booster or a gem on a result screen. Its template is rewards/gift_popup.
class GameOverGiftPopup : public engine::Component {
 public:
  static constexpr int nitroGiftAmount = 1;
  static constexpr int gemGiftAmount = 1;
  static constexpr int gameOversUntilGift = 6;

  static void Describe(engine::Schema<GameOverGiftPopup>& schema);

  void ShowNitro();
  void ShowRandomGem();
  void Collect();
  // A gift that was not collected is lost.
  void Close();

 private:
  void Offer(engine::Ref<TradeableObject> gift, int amount, engine::Object& group, engine::Text& amountText);

  engine::Ref<engine::Object> nitroGO, gemGO;
  engine::Ref<engine::Text> nitroAmountText, gemAmountText;
  engine::Ref<engine::Image> gemIconImage;

  engine::Ref<TradeableObject> pendingObject;
  int pendingAmount = 0;
};
