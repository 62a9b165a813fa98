#pragma once

#include "race/popups/stopping_popup.h"

class pause_GUI : public StoppingPopup {
 public:
  static inline engine::Ref<pause_GUI> Instance;

  static void Describe(engine::Schema<pause_GUI>& schema);
  static void Pausing();

  void Resume(bool is_out_side);
  void Retry();
  // Gives up the race, and whatever it was a part of.
  void Exit();
  // Asks first.
  void LeaveQuickTour() { leaveQuickTourPopup->SetActive(true); }

 private:
  void OnCreate() override;
  void OnEnable() override;

  engine::Ref<engine::Object> leaveQuickTourPopup, homeButton, leaveButton, retryButton, retryVideoButton;
};
