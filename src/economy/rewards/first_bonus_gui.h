#pragma once

#include "shell/popups/popup_core.h"

namespace engine {
class Text;
}

// The welcome gift: the reward of day 0, offered at the main menu until it is taken.
class first_bonus_GUI : public popup_core {
 public:
  static inline engine::Ref<first_bonus_GUI> Instance;

  static void Describe(engine::Schema<first_bonus_GUI>& schema);
  static void load();
  static bool hasRewardedFirstBonus();
  static void SetHasRewardedFirstBonus(bool rewarded);

  void get_bonus();

 private:
  void OnCreate() override;
  void OnFrame() override;

  // What the gift holds, from the reward table.
  engine::Ref<engine::Text> barsText, coinsText;
};
