/*
 * Presents a reward whose amounts and close action are kept from Initialize until collection, when
 * the effects and the final callback use them.
 */
#pragma once

#include "shell/popups/popup_core.h"

namespace engine {
class Text;
}

// Shows gold, coins and XP that the wallet already holds, and sends them flying to the counters when collected.
class ReceivePopup : public popup_core {
 public:
  static inline engine::Ref<ReceivePopup> Instance;

  static void Describe(engine::Schema<ReceivePopup>& schema);
  static engine::Ref<ReceivePopup> Load(int goldAmount, int coinAmount, int expAmount,
                                        std::optional<std::string> title = {}, wenz_event onCloseAction = {});
  static bool IsActive() { return Instance && Instance->Owner().IsActive(); }

  // Overwrites the amounts, title and action of any earlier use, but leaves showing the popup to
  // the caller.
  void Initialize(int gold, int coins, int exp, std::string title, wenz_event onClose);
  void CloseWithEffect();

 private:
  void OnCreate() override { Instance = this; }
  engine::Routine CloseWithDelay(float delay);

  wenz_event onCloseAction;
  engine::Ref<engine::Object> background, okButton;
  // Indexed by the number of visible rows minus one, so it needs at least one entry.
  std::vector<float> backgroundItemWidths;
  engine::Ref<engine::Text> titleText, goldText, coinText, expText;
  engine::Ref<engine::Object> goldObject, coinObject, expObject;
  int goldAmount = 0, coinAmount = 0, expAmount = 0;
};
