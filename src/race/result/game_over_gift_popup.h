#pragma once

#include "engine/scene/component.h"

class TradeableObject;
namespace engine {
class Image;
class Text;
}  // namespace engine

// A gift over a result screen: a nitro booster or a gem. It is the player's only once collected.
class GameOverGiftPopup : public engine::Component {
 public:
  static constexpr int nitroGiftAmount = 1;
  static constexpr int gemGiftAmount = 1;
  static constexpr int gameOversUntilGift = 6;

  static void Describe(engine::Schema<GameOverGiftPopup>& schema);

  bool IsShowing() const { return Owner().IsActive(); }
  void ShowNitro();
  void ShowRandomGem();
  // With luck, which the gem skill improves, and unless a gift is showing already.
  void MaybeShowRandomGem();
  void Collect();
  void Close() { Owner().SetActive(false); }

 private:
  void Offer(engine::Ref<TradeableObject> item, int amount, const engine::Ref<engine::Object>& group,
             engine::Text& label);

  engine::Ref<engine::Object> nitroGO, gemGO;
  engine::Ref<engine::Text> nitroAmountText, gemAmountText;
  engine::Ref<engine::Image> gemIconImage;
  engine::Ref<TradeableObject> pendingObject;
  int pendingAmount = 0;
};
