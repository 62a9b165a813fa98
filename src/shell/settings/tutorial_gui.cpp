/*
 * Holds the help popup and the driving tutorial it leads to. The tutorial starts at its first step
 * whenever it is enabled, the pedals move it on to the gas and brake steps, and each step shows
 * one group and hides the others. Leaving through close_and_start_game marks it as shown, picks
 * its level and car, and starts the race.
 */
#include "shell/settings/tutorial_gui.h"

#include "ads/admob_banner.h"
#include "economy/upgrades/upgrade_car.h"
#include "engine/content/schema.h"
#include "engine/storage/prefs.h"
#include "server/analytics.h"
#include "shell/effects/transform_effects.h"
#include "shell/foundation/helper.h"
#include "shell/foundation/resources_controller_v1.h"
#include "shell/garage/vehicle_selector.h"
#include "shell/home/home_manager.h"
#include "shell/map_list/map_data.h"
#include "shell/popups/share_gui.h"
#include "shell/settings/settings_gui.h"
#include "track/level.h"

namespace {

constexpr auto kShownKey = "tutorial show";

void Tilt(engine::Object& car, float from, float to) {
  // A step can be shown more than once, and a car that already has the effect must not get a
  // second one.
  if (car.Get<effect_rotate>()) return;
  const auto turn = car.Add<effect_rotate>();
  turn->angle_begin = from;
  turn->angle_end = to;
  // The direction follows from the angles: 0 to 25 turns forwards, 360 to 335 in reverse.
  turn->is_reverse = to < from;
}

}  // namespace

ENGINE_COMPONENT(help_GUI);
ENGINE_COMPONENT(tutorial_GUI);

void help_GUI::Describe(engine::Schema<help_GUI>& schema) {
  schema.Inherit<popup_core>().Action("tutorial_event", &help_GUI::tutorial_event);
}

void help_GUI::load() {
  resources_controller_v1::load_prefab_CLONE("popup/help_GUI", share_GUI::Root(), false)->Get<help_GUI>()->Show(true);
}

void help_GUI::tutorial_event() {
  close();
  tutorial_GUI::load();
}

void tutorial_GUI::Describe(engine::Schema<tutorial_GUI>& schema) {
  schema.Inherit<popup_core>()
      .Field("group_gas_brake", &tutorial_GUI::group_gas_brake)
      .Field("group_gas_air", &tutorial_GUI::group_gas_air)
      .Field("group_brake_air", &tutorial_GUI::group_brake_air)
      .Field("car_for_gas_air", &tutorial_GUI::car_for_gas_air)
      .Field("car_for_brake_air", &tutorial_GUI::car_for_brake_air)
      .Field("close_btn", &tutorial_GUI::close_btn)
      .Action("show_step_2", &tutorial_GUI::show_step_2)
      .Action("show_step_3", &tutorial_GUI::show_step_3)
      .Action("gas", &tutorial_GUI::gas)
      .Action("brake", &tutorial_GUI::brake)
      .Action("close_and_start_game", &tutorial_GUI::close_and_start_game);
}

void tutorial_GUI::load() {
  // Logged at each opening, including one from the help popup.
  Analytics::Log("First_launch");
  resources_controller_v1::load_prefab_CLONE("racing/tutorial", helper::GUI(), false)->Get<tutorial_GUI>()->Show(true);
}

bool tutorial_GUI::hasShown() { return engine::Prefs::GetInt(kShownKey) == 1; }

void tutorial_GUI::SelectTutorialRace() {
  // From here on hasShown is true, which brings out the close button the next time.
  engine::Prefs::SetInt(kShownKey, 1);
  map_data::SelectAdventure(Level::kTutorialIndex);
  HomeManager::Instance->GaragePanel()->SelectCarGarage(0);
}

// Before the tutorial has been marked as shown the close button stays hidden, so a new player is
// led on to the race.
void tutorial_GUI::OnEnable() {
  AdmobBanner::SetBannersEnabled(false);
  show_step_1();
  close_btn->SetActive(hasShown());
}

// Banners return however the tutorial goes away, since this runs whenever it is disabled.
void tutorial_GUI::OnDisable() { AdmobBanner::SetBannersEnabled(true); }

void tutorial_GUI::ShowOnly(const Go& group) {
  for (const Go& step : {group_gas_brake, group_gas_air, group_brake_air}) step->SetActive(step == group);
}

void tutorial_GUI::show_step_2() {
  ShowOnly(group_gas_air);
  is_active_control = true;
  Tilt(*car_for_gas_air, 0, 25);
}

void tutorial_GUI::show_step_3() {
  ShowOnly(group_brake_air);
  // Starts at 360 rather than 0, so that the car tilts 25 degrees the other way instead of turning
  // almost full circle.
  Tilt(*car_for_brake_air, 360, 335);
}

// Pedal presses count only while PedalsAnswer allows it; otherwise the current step stays.
void tutorial_GUI::gas() {
  if (PedalsAnswer()) show_step_2();
}

void tutorial_GUI::brake() {
  if (PedalsAnswer()) show_step_3();
}

// The level and the car are chosen first, because StartGame comes last and takes no arguments. The
// settings popup is closed only if there is one, as the tutorial can also be opened without it.
void tutorial_GUI::close_and_start_game() {
  SelectTutorialRace();
  close();
  if (settings_GUI::Instance) settings_GUI::Instance->close();
  UpgradeCar::Instance()->StartGame();
}
