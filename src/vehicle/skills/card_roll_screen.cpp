/*
 * Holds what the card screens share: their fields, the popup of a skill, and the flash over a
 * drawn card. The flash is an object made from a template and seen through an image, so the two
 * are set up and put away together. SkillCardScreen removes the old flash before it starts a roll
 * and makes a new one after the roll has stopped.
 */
#include "vehicle/skills/card_roll_screen.h"

#include "engine/audio/audio_source.h"
#include "engine/content/schema.h"
#include "engine/content/template.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "shell/effects/gui_fx.h"
#include "shell/popups/generic_info_popup.h"
#include "vehicle/skills/skill.h"
#include "vehicle/skills/skill_card.h"

// Registered for its fields, which the two screens inherit.
ENGINE_COMPONENT(CardRollScreen);

void CardRollScreen::Describe(engine::Schema<CardRollScreen>& schema) {
  schema.Inherit<MenuPanel>()
      .Field("cards", &CardRollScreen::cards)
      .Field("popup", &CardRollScreen::popup)
      .Field("button", &CardRollScreen::button)
      .Field("buttonText", &CardRollScreen::buttonText)
      .Field("highlightAudio", &CardRollScreen::highlightAudio)
      .Optional("skillPriceBase", &CardRollScreen::skillPriceBase)
      .Optional("skillPriceIncrement", &CardRollScreen::skillPriceIncrement)
      .Optional("rollItemsSlow", &CardRollScreen::rollItemsSlow)
      .Field("upgradeFx", &CardRollScreen::upgradeFx)
      .Field("fxImage", &CardRollScreen::fxImage)
      .Optional("backPanel", &CardRollScreen::backPanel);
}

void CardRollScreen::ShowPopup(const Brenwick::Skills::Skill& skill) {
  popup->Open(engine::ToUpper(skill.DisplayName()), skill.Description());
}

void CardRollScreen::CreateUpgradeFX(const SkillCard& over) {
  upgradeFxInstance = upgradeFx->Instantiate();
  // The texture comes from the new copy's Initialize, so the copy has to exist before the image
  // can show this flash.
  fxImage->SetTexture(upgradeFxInstance->Get<GuiFX>()->Initialize());
  fxImage->Owner().SetActive(true);
  fxImage->Owner().SetLocalPosition(over.Owner().LocalPosition());
}

void CardRollScreen::DestroyUpgradeFX() {
  // Before the first roll there is no copy, yet the image must still be hidden when the screen
  // opens.
  if (upgradeFxInstance) upgradeFxInstance->Destroy();
  fxImage->Owner().SetActive(false);
}
