#pragma once

// Which car the player has picked in the garage.
class VehicleSelector {
 public:
  // The car's place on the carousel.
  static inline int SelectedCarGarage = 0;
  // The car's number everywhere else: in races, preferences, upgrades and skins.
  static inline int SelectedCarIngame = 0;

  static void SelectCarIngame(int index) { SelectedCarIngame = index; }
};
