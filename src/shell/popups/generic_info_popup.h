#pragma once

#include "engine/scene/component.h"

namespace engine {
class Text;
}

// A title and a message.
class GenericInfoPopup : public engine::Component {
 public:
  static void Describe(engine::Schema<GenericInfoPopup>& schema);

  // `closeAction` runs once, when the popup is next hidden by any means.
  void Open(std::string title, std::string message, std::function<void()> closeAction = {});
  void Close();

 private:
  void OnDisable() override;

  engine::Ref<engine::Text> titleText, messageText;
  std::function<void()> closeAction;
};
