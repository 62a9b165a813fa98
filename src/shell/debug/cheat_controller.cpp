/*
 * Publishes authored cheat settings as static flags. OnLoaded brings the loaded numbers into
 * range, and OnEnable copies them to the statics if the debug option is set. Without it the on/off
 * flags are written as false, while the levels, the time offset and the wallet are left alone.
 */
#include "shell/debug/cheat_controller.h"

#include "economy/upgrades/upgrade_car.h"
#include "economy/wallet/money_handler.h"
#include "engine/content/schema.h"
#include "engine/scene/runtime.h"

ENGINE_COMPONENT(CheatController);

void CheatController::SerializeableTimeSpan::Describe(engine::Schema<SerializeableTimeSpan>& schema) {
  schema.Optional("years", &SerializeableTimeSpan::years)
      .Optional("days", &SerializeableTimeSpan::days)
      .Optional("hours", &SerializeableTimeSpan::hours);
}

void CheatController::SerializeableTimeSpan::Validate() {
  // Each part stays below one of the next larger unit, in either direction: 400 days become 364
  // and -30 hours become -23. The years are not limited.
  days = engine::Clamp(days, -364, 364);
  hours = engine::Clamp(hours, -23, 23);
}

engine::Duration CheatController::SerializeableTimeSpan::ToDuration() const {
  // A year is a flat 365 days, so 1 year, 2 days and 3 hours give 367 days and 3 hours. Parts of
  // opposite sign offset each other.
  return engine::Duration::FromDays(years * 365.0 + days) + engine::Duration::FromHours(hours);
}

void CheatController::Describe(engine::Schema<CheatController>& schema) {
  schema.Optional("infiniteMoney", &CheatController::_infiniteMoney)
      .Optional("infiniteFuel", &CheatController::_infiniteFuel)
      .Optional("unlockVehicles", &CheatController::_unlockVehicles)
      .Optional("unlockLevels", &CheatController::_unlockLevels)
      .Optional("unlockUpgrades", &CheatController::_unlockUpgrades)
      .Optional("useFixedUpgrades", &CheatController::_useFixedUpgrades)
      .Optional("engineUpgrade", &CheatController::_engineUpgrade)
      .Optional("wheelUpgrade", &CheatController::_wheelUpgrade)
      .Optional("suspensionUpgrade", &CheatController::_suspensionUpgrade)
      .Optional("controlUpgrade", &CheatController::_controlUpgrade)
      .Optional("disableCrash", &CheatController::_disableCrash)
      .Optional("useServerTimeOffset", &CheatController::_useServerTimeOffset)
      .Optional("serverTimeOffset", &CheatController::_serverTimeOffset);
}

void CheatController::OnLoaded() {
  // The list holds addresses so that the clamp changes the fields themselves.
  for (int* level : {&_engineUpgrade, &_wheelUpgrade, &_suspensionUpgrade, &_controlUpgrade}) {
    *level = engine::Clamp(*level, 0, UpgradeCar::kMaxLevel);
  }
  _serverTimeOffset.Validate();
}

void CheatController::OnEnable() {
  const bool debug = engine::Runtime::Options().debug;
  InfiniteFuel = debug && _infiniteFuel;
  UnlockVehicles = debug && _unlockVehicles;
  UnlockLevels = debug && _unlockLevels;
  UnlockUpgrades = debug && _unlockUpgrades;
  UseFixedUpgrades = debug && _useFixedUpgrades;
  DisableCrash = debug && _disableCrash;
  UseServerTimeOffset = debug && _useServerTimeOffset;
  if (!debug) return;

  EngineUpgrade = _engineUpgrade;
  WheelUpgrade = _wheelUpgrade;
  SuspensionUpgrade = _suspensionUpgrade;
  ControlUpgrade = _controlUpgrade;
  ServerTimeOffset = _serverTimeOffset.ToDuration();
  // Tops up only a low balance: 1,999,999 coins become 5,000,000, but 2,000,000 stay as they are.
  if (_infiniteMoney) {
    if (MoneyHandler::Coins() < 2000000) MoneyHandler::SetCoins(5000000);
    if (MoneyHandler::Golds() < 300) MoneyHandler::SetGolds(1000);
  }
}
