/*
 * Gives a pager tab its three looks, active, normal and locked, all applied by Draw, which also
 * decides whether the button takes presses. The shared ActiveButton holds at most one tab, and
 * activating a tab first returns the held one to normal. Activate is the route that tells
 * listeners through onClick; ActivateNoEvent makes the same change silently for them, though the
 * swipe sound still plays.
 */
#include "shell/home/panel_selector_button.h"

#include "economy/xp/xp_level_display.h"
#include "engine/content/schema.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "shell/audio/sound_manager.h"

ENGINE_COMPONENT(PanelSelectorButton);

void PanelSelectorButton::Describe(engine::Schema<PanelSelectorButton>& schema) {
  schema.Field("button", &PanelSelectorButton::button)
      .Field("image", &PanelSelectorButton::image)
      .Field("activeSprite", &PanelSelectorButton::activeSprite)
      .Field("normalSprite", &PanelSelectorButton::normalSprite)
      .Field("disabledSprite", &PanelSelectorButton::disabledSprite)
      .Field("icon", &PanelSelectorButton::icon)
      .Field("activeIconSprite", &PanelSelectorButton::activeIconSprite)
      .Field("normalIconSprite", &PanelSelectorButton::normalIconSprite)
      .Field("disabledIconSprite", &PanelSelectorButton::disabledIconSprite)
      .Field("activeHeight", &PanelSelectorButton::activeHeight)
      .Field("normalHeight", &PanelSelectorButton::normalHeight)
      .Field("levelNote", &PanelSelectorButton::levelNote)
      .Field("levelText", &PanelSelectorButton::levelText)
      .Field("onClick", &PanelSelectorButton::onClick)
      .Action("Activate", &PanelSelectorButton::Activate);
}

void PanelSelectorButton::Activate() {
  // While the XP bar shows its progress the press is dropped whole: no sound, no change of tab and
  // no event.
  if (XPLevelDisplay::isShowingProgress) return;
  // Comes before the event, so a listener of onClick already finds this tab in ActiveButton.
  ActivateNoEvent();
  onClick.Raise();
}

void PanelSelectorButton::ActivateNoEvent() {
  SoundManager::Instance->swipe_sound();
  // Has to run before the assignment below, or this tab would deactivate itself. Activating the
  // tab that is already held is fine: it is drawn normal, then active again.
  if (ActiveButton) ActiveButton->DeactivateNoEvent();
  ActiveButton = this;
  Draw(activeSprite, activeIconSprite, activeHeight, true);
}

void PanelSelectorButton::DeactivateNoEvent() {
  // The test keeps the shared reference when some tab other than the active one is reset.
  if (ActiveButton == this) ActiveButton = nullptr;
  Draw(normalSprite, normalIconSprite, normalHeight, true);
}

void PanelSelectorButton::SetDisabled(int unlockLevel) {
  levelText->SetText(engine::Format("LEVEL {}", unlockLevel));
  Draw(disabledSprite, disabledIconSprite, normalHeight, false);
}

void PanelSelectorButton::Draw(const Picture& face, const Picture& symbol, float height, bool open) {
  button->SetInteractable(open);
  levelNote->SetActive(!open);
  image->SetSprite(face);
  icon->SetSprite(symbol);
  // Only the height changes; the width set by the layout is read back and kept.
  Owner().SetSizeDelta({Owner().SizeDelta().x, height});
}
