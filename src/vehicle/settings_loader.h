#pragma once

#include "engine/scene/component.h"

// On a child of the race hub: applies the sound switch to the car's engine and to the hub's own source.
class SettingsLoader : public engine::Component {
 private:
  void OnFirstFrame() override { StartRoutine(ApplySoundSwitch()); }

  engine::Routine ApplySoundSwitch();
};
