/*
 * Writes the ownership flags of the first level and first car when Home's interface is created,
 * and pays a daily bonus into the wallet before the receipt popup and the reload of garage and map
 * list.
 */
#include "shell/home/home_gui.h"

#include "engine/content/schema.h"
#include "engine/storage/prefs.h"
#include "shell/audio/sound_manager.h"
#include "shell/game_controller.h"
#include "shell/garage/garage_selector_gui.h"
#include "shell/map_list/map_data.h"
#include "shell/popups/receive_popup.h"

ENGINE_COMPONENT(home_GUI);
ENGINE_COMPONENT(GUI_manager);

void home_GUI::OnCreate() {
  Instance = this;
  engine::Prefs::SetInt("Level0", 1);
  engine::Prefs::SetInt("Car0", 1);
}

void home_GUI::refresh() {
  if (const auto garage = garage_selector_GUI::Instance()) garage->LoadItemInfo();
  if (map_data::Instance) map_data::Instance->LoadItemInfo();
}

void home_GUI::show_popup_gift() {
  game_controller::close_all_GUI();
  SoundManager::Instance->swipe_sound();
}

void home_GUI::AwardDailyBonus(int amount, std::string_view dayText, int /*day*/, MoneyHandler::MoneyType type) {
  using enum MoneyHandler::MoneyType;
  engine::Log::Info("Award for Day: {}", dayText);
  MoneyHandler::AddMoney(type, amount);
  // With an amount of 50, All passes 50 and 50, while Coins passes 0 and 50.
  ReceivePopup::Load(type == All || type == Bars ? amount : 0, type == All || type == Coins ? amount : 0, 0,
                     "DAILY GIFT");
  refresh();
}

void GUI_manager::OnCreate() {
  // Returning before the assignment leaves Instance on the first object.
  if (Instance) return Owner().Destroy();
  Instance = this;
}
