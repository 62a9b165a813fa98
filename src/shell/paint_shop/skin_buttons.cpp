/*
 * Draws one paint or wheel entry and passes taps on to CustomizationManager. Two things are kept
 * apart: SetState shows lock, cart, price and check mark, while SetSelectionState moves the frame,
 * of which each kind of entry has one. A tap changes the preview first, which refreshes the marks,
 * and then takes the frame.
 */
#include "shell/paint_shop/skin_buttons.h"

#include "economy/wallet/money_handler.h"
#include "engine/content/schema.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "shell/audio/sound_manager.h"
#include "shell/paint_shop/customization_manager.h"

ENGINE_COMPONENT(PaintButton);
ENGINE_COMPONENT(WheelButton);

void SkinButton::Describe(engine::Schema<SkinButton>& schema) {
  schema.Field("lockGO", &SkinButton::lockGO)
      .Field("checkMarkGO", &SkinButton::checkMarkGO)
      .Field("cartGO", &SkinButton::cartGO)
      .Field("frameGO", &SkinButton::frameGO)
      .Field("priceGO", &SkinButton::priceGO)
      .Field("priceText", &SkinButton::priceText);
}

void SkinButton::Initialize(engine::Ref<engine::Sprite> sprite, int place, bool owned, bool active, bool inCart,
                            int coinCost) {
  index = place;
  image->SetSprite(std::move(sprite));
  priceText->SetText(MoneyHandler::FormatMoney(coinCost));
  SetState(owned, active, inCart);
  SetSelectionState(active, false);
}

void SkinButton::SetState(bool owned, bool active, bool inCart) {
  // An unowned entry shows the lock, or the cart sign once it is in the cart, and its price in
  // both cases. If the car wears it, lock and cart sign both stay hidden.
  lockGO->SetActive(!owned && !inCart && !active);
  cartGO->SetActive(inCart && !active);
  priceGO->SetActive(!owned);
  checkMarkGO->SetActive(owned);
}

void SkinButton::SetSelectionState(bool selected, bool playSound) {
  engine::Ref<SkinButton>& framed = Framed();
  if (selected) {
    // The old holder's call ends in the branch below and clears framed, so framed can be set only
    // afterwards. This also holds when the entry already has the frame: it drops it and takes it
    // back.
    if (framed) framed->SetSelectionState(false, false);
    framed = this;
    if (playSound) SoundManager::upgrade_sound();
  } else if (framed == this) {
    // Only the holder may clear the reference. Initialize calls this with false on entries without
    // the frame, and they must not take it from another.
    framed = nullptr;
  }
  frameGO->SetActive(selected);
}

void PaintButton::Describe(engine::Schema<PaintButton>& schema) {
  schema.Inherit<SkinButton>().Field("paintImage", &PaintButton::image).Action("OnClick", &PaintButton::OnClick);
}

void PaintButton::Initialize(engine::Ref<engine::Sprite> sprite, float previewScale, int place, bool owned, bool active,
                             bool inCart, int coinCost) {
  SkinButton::Initialize(std::move(sprite), place, owned, active, inCart, coinCost);
  image->Owner().SetScale(previewScale);
}

void PaintButton::OnClick() {
  CustomizationManager::Instance->ChangePreviewPaint(index);
  SetSelectionState(true, true);
}

void WheelButton::Describe(engine::Schema<WheelButton>& schema) {
  schema.Inherit<SkinButton>().Field("wheelImage", &WheelButton::image).Action("OnClick", &WheelButton::OnClick);
}

void WheelButton::OnClick() {
  CustomizationManager::Instance->ChangePreviewWheels(index);
  SoundManager::upgrade_sound();
  SetSelectionState(true, true);
}
