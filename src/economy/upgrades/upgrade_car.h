#pragma once

#include "economy/upgrades/upgrade_identifier.h"

// The upgrade levels of every car, from 0 to 19, by in-game index.
class UpgradeCar {
 public:
  static constexpr int kMaxLevel = 19;

  // Both throw for None and All. A stored level above the highest is repaired when it is read.
  static int GetLevel(UpgradeIdentifier line, int car);
  static void SetLevel(UpgradeIdentifier line, int car, int level);

  static int GetEngineLevel(int car) { return GetLevel(UpgradeIdentifier::Engine, car); }
  static int GetSuspensionLevel(int car) { return GetLevel(UpgradeIdentifier::Suspension, car); }
  static int GetControlLevel(int car) { return GetLevel(UpgradeIdentifier::Control, car); }
  static int GetTurboLevel(int car) { return GetLevel(UpgradeIdentifier::Turbo, car); }
  static int GetFuelLevel(int car) { return GetLevel(UpgradeIdentifier::Fuel, car); }
};
