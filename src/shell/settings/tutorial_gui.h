#pragma once

#include "shell/popups/popup_core.h"

// The help popup, which leads to the controls tutorial.
class help_GUI : public popup_core {
 public:
  static void Describe(engine::Schema<help_GUI>& schema);
  static void load();

  void tutorial_event();
};

// A guide to the pedals in three pictures. It ends in the tutorial race.
class tutorial_GUI : public popup_core {
 public:
  static void Describe(engine::Schema<tutorial_GUI>& schema);
  static void load();
  // The tutorial race has been started once.
  static bool hasShown();
  // Makes the tutorial level, in the first car, the next race.
  static void SelectTutorialRace();

  void refresh() { show_step_1(); }
  void show_step_1() { ShowOnly(group_gas_brake); }
  void show_step_2();
  void show_step_3();
  // The pedal pictures, which answer from the second step on.
  void gas();
  void brake();
  void close_and_start_game();

 private:
  using Go = engine::Ref<engine::Object>;

  void OnEnable() override;
  void OnDisable() override;

  void ShowOnly(const Go& group);
  bool PedalsAnswer() const { return is_active_control && !group_gas_brake->IsActive(); }

  Go group_gas_brake, group_gas_air, group_brake_air, car_for_gas_air, car_for_brake_air, close_btn;
  bool is_active_control = false;
};
