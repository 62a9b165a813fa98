/*
 * Runs the popup that offers to continue or restart a race, plainly or for a rewarded video.
 * `ShowPopup` creates it and sets the method, the first frame picks the labels, and each later
 * frame decides between the plain button and the video one. Accepting and declining both end in
 * `Settle`, which lets only the first of them through.
 */
#include "race/popups/continue_popup.h"

#include "ads/ad_manager.h"
#include "engine/content/schema.h"
#include "engine/ui/text.h"
#include "modes/quick_tour/quick_tour.h"
#include "race/game_manager.h"
#include "race/hud/play_gui.h"
#include "shell/foundation/resources_controller_v1.h"

using Method = ContinuePopup::ContinueMethod;

ENGINE_COMPONENT(ContinuePopup);

namespace {

// `AdManager::Instance` is used only once ads are known to be enabled.
bool CanShowVideo() { return AdManager::AdsEnabled() && AdManager::Instance->CanShowRewarded(); }

}  // namespace

void ContinuePopup::Describe(engine::Schema<ContinuePopup>& schema) {
  schema.Inherit<popup_core>()
      .Field("continueAmountText", &ContinuePopup::continueAmountText)
      .Field("button", &ContinuePopup::button)
      .Field("videoButton", &ContinuePopup::videoButton)
      .Field("buttonText1", &ContinuePopup::buttonText1)
      .Field("buttonText2", &ContinuePopup::buttonText2)
      .Action("Continue", &ContinuePopup::Continue)
      .Action("Close", &ContinuePopup::Close)
      .Action("ShowVideo", &ContinuePopup::ShowVideo);
}

engine::Ref<ContinuePopup> ContinuePopup::ShowPopup(Method method) {
  const auto copy = resources_controller_v1::load_prefab_CLONE("popup/continue_gui", play_GUI::Canvas_play(), true);
  Instance = copy->Get<ContinuePopup>();
  // Must be set before the popup's first frame, when `OnFirstFrame` picks the labels by it.
  Instance->_continueMethod = method;
  Instance->Show(true);
  return Instance;
}

void ContinuePopup::OnFirstFrame() {
  // The test of `QuickTour::Data` guards the read of `continuesLeft` below; outside a tour the
  // amount stays blank.
  const bool onTour = GameManager::ActiveOverlay() == GameModeOverlay::QuickTour && QuickTour::Data;
  continueAmountText->SetText(onTour ? std::to_string(QuickTour::Data->continuesLeft) : "");
  // Relies on `Continue` being the first enumerator and `RestartVideo` the last. A method added
  // outside that range ends here, with the labels left unset.
  if (_continueMethod < Method::Continue || _continueMethod > Method::RestartVideo) {
    return engine::Log::Error("Case {0} not handled!", _continueMethod);
  }
  const bool restarts = _continueMethod == Method::Restart || _continueMethod == Method::RestartVideo;
  for (const auto& label : {buttonText1, buttonText2}) label->SetText(restarts ? "RESTART" : "CONTINUE");
}

// Decided anew every frame, since a video can become available or run out while the popup is open.
// Exactly one button is switched on, so a video method without a video falls back to the plain
// button.
void ContinuePopup::OnFrame() {
  const bool byVideo = _continueMethod == Method::ContinueVideo || _continueMethod == Method::RestartVideo;
  videoButton->SetActive(byVideo && CanShowVideo());
  button->SetActive(!videoButton->IsActive());
}

void ContinuePopup::ShowVideo() {
  // The video may have gone since the button was drawn; the offer is then accepted without one.
  if (!CanShowVideo()) return Continue();
  // Clears what an earlier attempt left. After a video closed without a reward, `videoClosed`
  // would still be true, and the next reward would continue before its own video had closed.
  videoClosed = rewardEarned = false;
  AdManager::Instance->ShowRewarded(
      this, [this](int amount) { VideoRewarded(amount); }, [this] { VideoClosed(); });
}

void ContinuePopup::VideoRewarded(int /*amount*/) {
  rewardEarned = true;
  if (videoClosed) Continue();
}

void ContinuePopup::VideoClosed() {
  videoClosed = true;
  // Closing without a reward leaves the offer open, so the player can try again or decline.
  if (rewardEarned) Continue();
}

void ContinuePopup::Close() {
  if (Settle(OnClose)) engine::Log::Info("Continue: Closed");
}

bool ContinuePopup::Settle(const wenz_event& action) {
  // The flag is raised before the action runs, so an action that itself calls `Close` or
  // `Continue` gets false here and nothing runs twice.
  if (std::exchange(settled, true)) return false;
  if (action) engine::Guarded(action);
  close();
  // Its handlers on the ad manager go with it.
  Owner().Destroy();
  // Comes last, so time runs at normal speed whatever the action or the closing did to the scale.
  engine::Time::SetScale(1);
  return true;
}
