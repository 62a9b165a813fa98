/*
 * Gives buttons and switches their visible states: a swapped sprite, one of two objects shown, or
 * a press that shrinks the button. The first two change only when other code or content calls
 * them, while button_helper hooks itself to its button's press and release on the first frame.
 */
#include "shell/widgets/switches.h"

#include "engine/content/schema.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "shell/audio/sound_manager.h"

ENGINE_COMPONENT(ButtonToggle);
ENGINE_COMPONENT(btn_switch);
ENGINE_COMPONENT(button_helper);

void ButtonToggle::Describe(engine::Schema<ButtonToggle>& schema) {
  schema.Field("image", &ButtonToggle::image)
      .Field("normalState", &ButtonToggle::normalState)
      .Field("selectedState", &ButtonToggle::selectedState)
      .Action("SetNormal", &ButtonToggle::SetNormal)
      .Action("SetSelected", &ButtonToggle::SetSelected);
}

void ButtonToggle::SetNormal() { image->SetSprite(normalState); }
void ButtonToggle::SetSelected() { image->SetSprite(selectedState); }

void btn_switch::Describe(engine::Schema<btn_switch>& schema) {
  schema.Field("btn_on", &btn_switch::btn_on).Field("btn_off", &btn_switch::btn_off);
}

void btn_switch::Set(bool isOn) {
  // Both objects are set on every call, so whatever state content left them in, one is shown and
  // the other hidden afterwards.
  btn_on->SetActive(isOn);
  btn_off->SetActive(!isOn);
}

void button_helper::Describe(engine::Schema<button_helper>& schema) {
  schema.Optional("is_sound_click", &button_helper::is_sound_click)
      .Optional("zoom_rate", &button_helper::zoom_rate)
      .Optional("disableTransition", &button_helper::disableTransition);
}

void button_helper::OnFirstFrame() {
  engine::Button& button = *Get<engine::Button>();
  if (disableTransition) button.SetMoves(false);
  // OnPointerDown plays the click itself, so the button's own sound is switched off, even when
  // is_sound_click is false.
  button.SetSilent(true);
  button.onPress.Add(this, &button_helper::OnPointerDown);
  button.onRelease.Add(this, &button_helper::OnPointerUp);
}

void button_helper::OnPointerDown() {
  // Recorded on the first press only. A second press without a release between would otherwise
  // record the shrunken scale, and OnPointerUp would restore that.
  if (!originalScale) originalScale = Owner().Scale().x;
  if (is_sound_click && SoundManager::Instance) SoundManager::Instance->click_sound();
  Owner().SetScale(zoom_rate);
}
