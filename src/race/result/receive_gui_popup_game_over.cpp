/*
 * Loads and fills a reward popup, then, when the player collects, sends the coins and experience
 * flying to the counters and closes after the longer flight. load keeps the totals for that
 * flight, while the labels may show them split.
 */
#include "race/result/receive_gui_popup_game_over.h"

#include "economy/counters/effect_earning.h"
#include "engine/content/schema.h"
#include "engine/ui/text.h"
#include "race/result/game_over_gui.h"
#include "shell/audio/sound_manager.h"
#include "shell/effects/simple_effects.h"
#include "shell/foundation/resources_controller_v1.h"
#include "shell/foundation/timer.h"
#include "shell/popups/share_gui.h"

using Popup = receive_GUI_popup_game_over;

ENGINE_COMPONENT(receive_GUI_popup_game_over);

void Popup::Describe(engine::Schema<Popup>& schema) {
  schema.Inherit<popup_core>()
      .Field("close_panel", &Popup::close_panel)
      .Field("ok_btn", &Popup::ok_btn)
      .Field("exp_icon", &Popup::exp_icon)
      .Field("preview_coin_obj", &Popup::preview_coin_obj)
      .Field("newRecordGO", &Popup::newRecordGO)
      .Field("coin_amount_txt", &Popup::coin_amount_txt)
      .Field("exp_amount_txt", &Popup::exp_amount_txt)
      .Field("newRecordCoinsText", &Popup::newRecordCoinsText)
      .Field("newRecordXPText", &Popup::newRecordXPText)
      .Action("get_things", &Popup::get_things);
}

engine::Ref<Popup> Popup::load(int coins, int coin_shop_index, int exp_amount, bool is_close_outside, bool newRecord,
                               int newRecordCoins, int newRecordXP) {
  Popup& popup = *resources_controller_v1::load_prefab_CLONE("popup/game_over_recieve_gui", share_GUI::Root(), false)
                      ->Get<Popup>();
  // Emptied here, so a caller sets its action on the returned popup, after load.
  popup.onCloseAction = {};
  popup.coin_amount = coins;
  popup.coin_shop_index = coin_shop_index;
  popup.exp_amount = exp_amount;
  // Of 5500 coins with a record share of 2000, this label shows 3500 and the record's own label
  // 2000, while coin_amount keeps 5500 for the flight.
  popup.coin_amount_txt->SetText(std::to_string(newRecord ? coins - newRecordCoins : coins));
  popup.exp_amount_txt->SetText(std::to_string(newRecord ? exp_amount - newRecordXP : exp_amount));
  popup.newRecordGO->SetActive(newRecord);
  popup.newRecordCoinsText->SetText(std::to_string(newRecordCoins));
  popup.newRecordXPText->SetText(std::to_string(newRecordXP));
  popup.close_panel->SetActive(is_close_outside);
  popup.ok_btn->SetActive(true);
  if (coin_shop_index >= 0) {
    const float time_delay_sound = 0.25f * effect_popup_show::time_duration_default;
    popup.StartRoutine(SoundManager::play_scale_delay(SoundManager::Instance->coin_earning_one, 3, time_delay_sound));
  }
  popup.Show(false);
  return &popup;
}

void Popup::get_things() {
  using enum effect_earning::TYPE;
  // A flight time of 0 stands for no coins, so the closing then waits for the experience alone.
  const float coinFlight =
      coin_shop_index >= 0 ? effect_earning::spawn_to_counter(COIN, preview_coin_obj, coin_amount) : 0;
  const float expFlight = effect_earning::spawn_to_counter(EXP, exp_icon, exp_amount);
  // Starts the result screen's countdown to the settled counters, when there is such a screen.
  if (game_over_GUI::Instance) game_over_GUI::Instance->chestClosed = true;
  // Hidden for the length of the flight, so a second press can't start another one.
  ok_btn->SetActive(false);
  close_panel->SetActive(false);
  const auto finish = [this] {
    close();
    if (onCloseAction) onCloseAction();
  };
  // Flights of 0.8 and 1.1 seconds close the popup after 1.1, so neither is cut off.
  Timer::Invoke(*this, finish, std::max(coinFlight, expFlight), true);
}
