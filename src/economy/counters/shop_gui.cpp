/*
 * Keeps the amounts that the currency counters show and writes them into the texts. Amounts are
 * read from the wallet in init_value and then move by the sums that callers pass in, so nothing
 * here changes the wallet. The static functions work on Instance, so counters must have been
 * created before router_GUI is called. Either set_money_immediate applies a change at once, or
 * set_money_text starts a routine that spreads gains over time and ends in the same call.
 */
#include "economy/counters/shop_gui.h"

#include "economy/counters/effect_earning_controller.h"
#include "economy/wallet/money_handler.h"
#include "engine/content/schema.h"
#include "engine/ui/text.h"
#include "shell/map_list/map_data.h"
#include "shell/popups/share_gui.h"

using engine::SaturatingAdd;

ENGINE_COMPONENT(shop_GUI);

void shop_GUI::Describe(engine::Schema<shop_GUI>& schema) {
  schema.Optional("icon_gold", &shop_GUI::icon_gold)
      .Optional("icon_coin", &shop_GUI::icon_coin)
      .Optional("icon_exp", &shop_GUI::icon_exp)
      .Optional("gold_txt", &shop_GUI::gold_txt)
      .Optional("coin_txt", &shop_GUI::coin_txt)
      .Optional("exp_txt", &shop_GUI::exp_txt)
      .Optional("message_txt", &shop_GUI::message_txt);
}

void shop_GUI::OnCreate() {
  Instance = this;
  effect_earning_controller::init_or_refresh();
}

void shop_GUI::init_playing(Icon icon_coin, Label coin_txt, Icon icon_exp, Label exp_txt) {
  // OnCreate sets Instance, which router_GUI below needs. The flag is read later, when
  // OnFirstFrame hands it to init_value.
  share_GUI::Root()->Add<shop_GUI>()->is_playing = true;
  router_GUI(std::move(icon_coin), std::move(coin_txt), std::move(icon_exp), std::move(exp_txt));
}

void shop_GUI::router_GUI(Icon icon_coin, Label coin_txt, Icon icon_exp, Label exp_txt) {
  Instance->icon_coin = std::move(icon_coin);
  Instance->coin_txt = std::move(coin_txt);
  Instance->icon_exp = std::move(icon_exp);
  Instance->exp_txt = std::move(exp_txt);
  Instance->refresh_money();
}

void shop_GUI::init_value(bool playing) {
  guiBars = MoneyHandler::Golds();
  // In a race the coin counter starts from 0 and so shows what the race earns, while bars still
  // start from the wallet.
  guiCoins = playing ? 0 : MoneyHandler::Coins();
  guiExp = 0;
  refresh_money();
}

void shop_GUI::refresh_money() {
  if (coin_txt) coin_txt->SetText(MoneyHandler::FormatMoney(guiCoins));
  if (gold_txt) gold_txt->SetText(MoneyHandler::FormatMoney(guiBars));
  if (exp_txt) exp_txt->SetText(MoneyHandler::FormatMoney(guiExp));
  if (map_data::Instance && map_data::Instance->IsRunning()) map_data::Instance->LoadItemInfo();
}

void shop_GUI::set_money_immediate(int golds_add, int coins_add, int exp_add) {
  guiBars = SaturatingAdd(guiBars, golds_add);
  guiCoins = SaturatingAdd(guiCoins, coins_add);
  guiExp = SaturatingAdd(guiExp, exp_add);
  refresh_money();
}

void shop_GUI::set_money_text(int golds_add, int coins_add, int exp_add) {
  StartRoutine(set_money_with_effect(golds_add, coins_add, exp_add));
}

// Bars and spending never step: they arrive whole, with the rest, at the end.
engine::Routine shop_GUI::set_money_with_effect(int golds_add, int coins_add, int exp_add) {
  constexpr float time_beat = 0.05f;
  constexpr int kSteps = 10;
  // Moves one step from left to shown, and stops while something remains for the closing call. A
  // gain of 95 has a step of 9: ten rounds add 90 and leave 5. A loss of 50 has a step of -5,
  // which is not below -50, so it is left whole.
  const auto count = [](int& shown, int& left, int step) {
    if (step >= left) return;
    shown = SaturatingAdd(shown, step);
    left -= step;
  };
  const int coinStep = coins_add / kSteps, expStep = exp_add / kSteps;

  co_await engine::Seconds(time_beat);
  for (int i = 0; i < kSteps; ++i) {
    count(guiCoins, coins_add, coinStep);
    count(guiExp, exp_add, expStep);
    co_await engine::Seconds(time_beat);
  }
  // count has lowered coins_add and exp_add by what it already showed, so this adds just the
  // remainder and the totals come out exact.
  set_money_immediate(golds_add, coins_add, exp_add);
}
