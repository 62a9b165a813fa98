#pragma once

#include "race/popups/stopping_popup.h"

namespace engine {
class Text;
}

// The offer to go on after a race has ended early. It runs exactly one of its two actions.
class ContinuePopup : public StoppingPopup {
 public:
  enum class ContinueMethod { Continue, Restart, ContinueVideo, RestartVideo };

  static inline engine::Ref<ContinuePopup> Instance;

  static void Describe(engine::Schema<ContinuePopup>& schema);
  // The caller then sets the two actions.
  static engine::Ref<ContinuePopup> ShowPopup(ContinueMethod method = ContinueMethod::Continue);
  static bool IsShowing() { return Instance && Instance->Owner().IsActive(); }

  void Continue() { Settle(OnContinue); }
  void Close();
  // Accepts once the video has both paid and closed, in either order.
  void ShowVideo();
  void VideoRewarded(int amount);
  void VideoClosed();

  wenz_event OnClose, OnContinue;

 private:
  void OnFirstFrame() override;
  void OnFrame() override;

  // False when the offer was settled before.
  bool Settle(const wenz_event& action);

  engine::Ref<engine::Text> continueAmountText, buttonText1, buttonText2;
  engine::Ref<engine::Object> button, videoButton;
  ContinueMethod _continueMethod = ContinueMethod::Continue;
  bool videoClosed = false;
  bool rewardEarned = false;
  bool settled = false;
};
