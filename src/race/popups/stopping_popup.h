#pragma once

#include "shell/popups/popup_core.h"

// A popup behind which the race stands still, whoever sets the time scale meanwhile.
class StoppingPopup : public popup_core {
 protected:
  void OnEnable() override { engine::Time::Hold(); }
  void OnDisable() override { engine::Time::Release(); }
};
