#pragma once

#include "engine/scene/component.h"

// The developers' way to wipe a player: a popup behind a hidden sequence of presses on two buttons.
class PlayerResetManager : public engine::Component {
 public:
  static void Describe(engine::Schema<PlayerResetManager>& schema);

  void PressFirst();
  void PressSecond();
  // Keeps only who the player is to the server, and starts the app over.
  void ResetPlayer();

 private:
  void OnCreate() override { popup->SetActive(false); }

  engine::Ref<engine::Object> popup;
  int firstPresses = 0;
  int secondPresses = 0;
  int code1Count = 0;
  int code2Count = 0;
};
