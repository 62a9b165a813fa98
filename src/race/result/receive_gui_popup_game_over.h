#pragma once

#include "shell/popups/popup_core.h"

namespace engine {
class Text;
}

// A reward popup that lists a new record's bonus apart from the rest.
class receive_GUI_popup_game_over : public popup_core {
 public:
  static void Describe(engine::Schema<receive_GUI_popup_game_over>& schema);
  // The two totals include the record's share. With a negative `coin_shop_index` no coins fly or sound.
  static engine::Ref<receive_GUI_popup_game_over> load(int coins, int coin_shop_index, int exp_amount,
                                                       bool is_close_outside, bool newRecord, int newRecordCoins,
                                                       int newRecordXP);

  void get_things();

  wenz_event onCloseAction;

 private:
  engine::Ref<engine::Object> close_panel, ok_btn, exp_icon, preview_coin_obj, newRecordGO;
  engine::Ref<engine::Text> coin_amount_txt, exp_amount_txt, newRecordCoinsText, newRecordXPText;
  int coin_amount = 0;
  int coin_shop_index = -1;
  int exp_amount = 0;
};
