#include "race/popups/continue_popup.h"

#include "engine/content/schema.h"
#include "engine/ui/text.h"
#include "race/hud/play_gui.h"
#include "shell/foundation/resources_controller_v1.h"

using Method = ContinuePopup::ContinueMethod;

ENGINE_COMPONENT(ContinuePopup);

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
  Instance->_continueMethod = method;
  Instance->Show(true);
  return Instance;
}

void ContinuePopup::OnFirstFrame() {
  continueAmountText->SetText("");
  if (_continueMethod < Method::Continue || _continueMethod > Method::RestartVideo) {
    return engine::Log::Error("Case {0} not handled!", _continueMethod);
  }
  const bool restarts = _continueMethod == Method::Restart || _continueMethod == Method::RestartVideo;
  for (const auto& label : {buttonText1, buttonText2}) label->SetText(restarts ? "RESTART" : "CONTINUE");
}

void ContinuePopup::OnFrame() {
  videoButton->SetActive(false);
  button->SetActive(!videoButton->IsActive());
}

void ContinuePopup::ShowVideo() { Continue(); }

void ContinuePopup::Close() {
  if (Settle(OnClose)) engine::Log::Info("Continue: Closed");
}

bool ContinuePopup::Settle(const wenz_event& action) {
  if (std::exchange(settled, true)) return false;
  if (action) engine::Guarded(action);
  close();
  Owner().Destroy();
  engine::Time::SetScale(1);
  return true;
}
