/*
 * Fills the labels of a confirmation and waits for the tap on accept. Both public entry points set
 * their own texts first and then meet in Ask, which sets the message, wires the button and shows
 * the panel.
 */
#include "shell/popups/ask_popup.h"

#include "engine/content/schema.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

ENGINE_COMPONENT(ask_popup_v0_1);

void ask_popup_v0_1::Describe(engine::Schema<ask_popup_v0_1>& schema) {
  schema.Inherit<popup_core>()
      .Field("accept_btn", &ask_popup_v0_1::accept_btn)
      .Field("title_txt", &ask_popup_v0_1::title_txt)
      .Field("message_txt", &ask_popup_v0_1::message_txt)
      .Field("reward_txt", &ask_popup_v0_1::reward_txt)
      .Field("price_txt", &ask_popup_v0_1::price_txt);
}

void ask_popup_v0_1::show_message(std::string message, int price, wenz_event ce) {
  price_txt->SetText(std::to_string(price));
  Ask(std::move(message), std::move(ce));
}

void ask_popup_v0_1::show_social_ask(std::string_view, std::string title, std::string question, std::string reward_str,
                                     wenz_event ce) {
  title_txt->SetText(std::move(title));
  reward_txt->SetText(std::move(reward_str));
  Ask(std::move(question), std::move(ce));
}

void ask_popup_v0_1::Ask(std::string message, wenz_event ce) {
  message_txt->SetText(std::move(message));
  // The handler owns the callback from here on. An empty callback is allowed: accepting then just
  // closes the popup.
  accept_btn->SetOnClick(this, [this, ce = std::move(ce)] {
    if (ce) ce();
    close();
  });
  Show(true);
}
