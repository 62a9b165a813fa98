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
  // Ends the tour, without its reward.
  void FinishQuickTour();
  // A tour's race again from the start, for a video and one of the tour's continues.
  void RetryWithVideo();

 private:
  void OnCreate() override;
  void OnEnable() override;

  engine::Ref<engine::Object> leaveQuickTourPopup, homeButton, leaveButton, retryButton, retryVideoButton;
};
