#pragma once

#include "engine/scene/component.h"

namespace engine {
class Text;
}

// The currency counters. They show values of their own, which catch up with the wallet only when told to.
class shop_GUI : public engine::Component {
 public:
  using Icon = engine::Ref<engine::Object>;
  using Label = engine::Ref<engine::Text>;

  // The counters created last.
  static inline engine::Ref<shop_GUI> Instance;

  static void Describe(engine::Schema<shop_GUI>& schema);
  // Puts counters of what a race earns on the overlay canvas.
  static void init_playing(Icon icon_coin, Label coin_txt, Icon icon_exp, Label exp_txt);
  // Points the current counters at other icons and texts.
  static void router_GUI(Icon icon_coin, Label coin_txt, Icon icon_exp, Label exp_txt);

  void init_value(bool playing);
  void refresh_money();
  void set_money_immediate(int golds_add, int coins_add, int exp_add);
  // The texts follow in about half a second.
  void set_money_text(int golds_add, int coins_add, int exp_add);

  Icon icon_gold, icon_coin, icon_exp;
  Label gold_txt, coin_txt, exp_txt, message_txt;
  int guiCoins = 0;
  int guiBars = 0;
  int guiExp = 0;
  bool is_playing = false;

 private:
  void OnCreate() override;
  void OnFirstFrame() override { init_value(is_playing); }
  engine::Routine set_money_with_effect(int golds_add, int coins_add, int exp_add);
};
