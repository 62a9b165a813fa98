/*
 * Open fills and shows one reusable popup, and hiding it leads to OnDisable, which hands control
 * back to the caller's action.
 */
#include "shell/popups/generic_info_popup.h"

#include "engine/content/schema.h"
#include "engine/ui/text.h"

ENGINE_COMPONENT(GenericInfoPopup);

void GenericInfoPopup::Describe(engine::Schema<GenericInfoPopup>& schema) {
  schema.Field("titleText", &GenericInfoPopup::titleText)
      .Field("messageText", &GenericInfoPopup::messageText)
      .Action("Close", &GenericInfoPopup::Close);
}

void GenericInfoPopup::Open(std::string title, std::string message, std::function<void()> onClose) {
  titleText->SetText(std::move(title));
  messageText->SetText(std::move(message));
  Owner().SetActive(true);
  closeAction = std::move(onClose);
}

void GenericInfoPopup::Close() {
  Owner().SetActive(false);
  titleText->SetText("");
  messageText->SetText("");
}

void GenericInfoPopup::OnDisable() {
  // The member is emptied before the call, so the action may open this popup again and its new
  // action is kept.
  if (const auto action = std::exchange(closeAction, {})) action();
}
