#pragma once

#include "economy/upgrades/upgrade_data.h"
#include "economy/upgrades/upgrade_identifier.h"
#include "engine/scene/component.h"

class GarageCar;
class Gem;
class UpgradeButton;

// The upgrade levels of every car, from 0 to 19, by in-game index; and the garage's panel that sells the next level
// of the selected car and starts the race.
class UpgradeCar : public engine::Component {
 public:
  static constexpr int kMaxLevel = 19;

  // A race has been chosen, so the garage shows its start button.
  static inline bool AllowStartGame = false;

  static void Describe(engine::Schema<UpgradeCar>& schema);
  // Found while the panel is hidden, too; empty outside Home.
  static engine::Ref<UpgradeCar> Instance();

  // Both throw for None and All. A stored level above the highest is repaired when it is read.
  static int GetLevel(UpgradeIdentifier line, int car);
  static void SetLevel(UpgradeIdentifier line, int car, int level);

  static int GetEngineLevel(int car) { return GetLevel(UpgradeIdentifier::Engine, car); }
  static int GetSuspensionLevel(int car) { return GetLevel(UpgradeIdentifier::Suspension, car); }
  static int GetControlLevel(int car) { return GetLevel(UpgradeIdentifier::Control, car); }
  static int GetTurboLevel(int car) { return GetLevel(UpgradeIdentifier::Turbo, car); }
  static int GetFuelLevel(int car) { return GetLevel(UpgradeIdentifier::Fuel, car); }

  // Of the selected car. The gem and the table are empty until the garage has been opened.
  static int CurrentLevel(UpgradeIdentifier line);
  static bool IsMaxUpgrade(UpgradeIdentifier line);
  static engine::Ref<Gem> SelectedCarGem();
  static engine::Ref<UpgradeData> GetUpgrades(UpgradeIdentifier line);

  // Once per installation, moves the levels of the former wheel line to the suspension.
  void Initialize();

  void UpgradeForCoins(UpgradeIdentifier line);
  void UpgradeForHelmets(UpgradeIdentifier line);
  void UpgradeForVideo(UpgradeIdentifier line);

  void UpdateStartButton();
  // Fixes the car's paint and wheel for the run, then starts it or lets the booster panel do so.
  void StartGame();

 private:
  void OnEnable() override;
  void OnDisable() override;

  // Null when nothing more can be bought.
  static const UpgradeData::Upgrade* NextUpgrade(UpgradeIdentifier line);
  void UpgradeWithReward(UpgradeIdentifier line);
  // Takes the row's gems, too.
  void LevelUp(UpgradeIdentifier line, const UpgradeData::Upgrade& row);
  void ShowLine(UpgradeIdentifier line);

  engine::Ref<engine::Object> startGO, unavailableGO, boosterPanel;
  engine::Ref<UpgradeButton> engineButton, suspensionButton, controlButton, turboButton, fuelButton;
  // By in-game index. Each has a Customizer beside it.
  std::vector<engine::Ref<GarageCar>> cars;

  // The server has not heard of a level bought here.
  bool updateUser = false;
};
