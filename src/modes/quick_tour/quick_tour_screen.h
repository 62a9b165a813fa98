#pragma once

#include "engine/scene/component.h"

namespace engine {
class Text;
}

// Page 4 of the pager: what a tour pays, and its starts (free, for coins or for a video).
class QuickTourScreen : public engine::Component {
 public:
  static constexpr auto message = "Race against other players in\n{0} random races!";
  static constexpr bool loggingEnabled = true;

  static void Describe(engine::Schema<QuickTourScreen>& schema);

  void StartForFree();
  void StartWithCoins();
  void StartWithVideo();

 private:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;

  void StartNewQuickTour();
  void OnRewardEarned(int reward);
  void OnRewardedCLosed();

  engine::Ref<engine::Text> messageText, goldRewardText, coinRewardText, expRewardText, startPriceText;
  engine::Ref<engine::Object> waitMessage, freeStartButton, coinStartButton, videoStartButton;
  bool rewardEarned = false;
  bool videoClosed = false;
};
