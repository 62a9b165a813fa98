#pragma once

#include "engine/scene/component.h"

// Stands before a quick-tour race: a video doubles its coins.
class DoubleCoinPopup : public engine::Component {
 public:
  static void Describe(engine::Schema<DoubleCoinPopup>& schema);

  void PlayVideo();
  void StartGame();

 private:
  void OnEnable() override { rewardEarned = videoClosed = false; }
  void OnDisable() override { videoLocked = false; }

  void OnRewardEarned();
  void OnRewardedCLosed();
  // The reward and the close come in either order.
  void StartIfWatched();

  bool videoLocked = false;
  bool rewardEarned = false;
  bool videoClosed = false;
};
