#pragma once

#include "engine/scene/component.h"

// In the Home scene: takes the player to an adventure level.
class AdventureLoader : public engine::Component {
 public:
  static inline engine::Ref<AdventureLoader> Instance;

  void StartGame(int buildIndex);

 private:
  void OnCreate() override { Instance = this; }
};
