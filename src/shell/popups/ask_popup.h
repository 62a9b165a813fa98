#pragma once

#include "shell/popups/popup_core.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// A confirmation. Accepting runs the callback and closes it.
class ask_popup_v0_1 : public popup_core {
 public:
  static void Describe(engine::Schema<ask_popup_v0_1>& schema);

  void show_message(std::string message, int price, wenz_event ce);
  // `sm` would name the social network; every one is asked for alike.
  void show_social_ask(std::string_view sm, std::string title, std::string question, std::string reward_str,
                       wenz_event ce);

 private:
  void Ask(std::string message, wenz_event ce);

  engine::Ref<engine::Button> accept_btn;
  engine::Ref<engine::Text> title_txt, message_txt, reward_txt, price_txt;
};
