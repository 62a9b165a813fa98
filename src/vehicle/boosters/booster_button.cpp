/*
 * Draws one booster's tile and passes clicks on to the selector panel. Refresh copies the stock
 * into boosterAmount, and the clicks and pictures work from that copy until the next Refresh. The
 * panel keeps the real selection, while isSelected mirrors it for this tile, so both have to
 * change together.
 */
#include "vehicle/boosters/booster_button.h"

#include "engine/content/schema.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "store/iap_manager.h"
#include "vehicle/boosters/booster_selector_panel.h"

ENGINE_COMPONENT(BoosterButton);

void BoosterButton::Describe(engine::Schema<BoosterButton>& schema) {
  schema.Field("booster", &BoosterButton::booster)
      .Optional("ShowPrice", &BoosterButton::ShowPrice)
      .Field("backgroundImage", &BoosterButton::backgroundImage)
      .Field("normalBackgroundSprite", &BoosterButton::normalBackgroundSprite)
      .Field("emptyBackgroundSprite", &BoosterButton::emptyBackgroundSprite)
      .Field("selectedBackgroundSprite", &BoosterButton::selectedBackgroundSprite)
      .Field("iconImage", &BoosterButton::iconImage)
      .Optional("emptyIconColor", &BoosterButton::emptyIconColor)
      .Field("shortDescriptionText", &BoosterButton::shortDescriptionText)
      .Field("amountText", &BoosterButton::amountText)
      .Field("selectedMark", &BoosterButton::selectedMark)
      .Action("OnClick", &BoosterButton::OnClick);
}

// The keys are booster identifiers, matched exactly and with case. A new booster that shows its
// price needs a row here.
std::string BoosterButton::PackProduct(std::string_view identifier) {
  constexpr std::pair<std::string_view, const char*> kPacks[] = {
      {"NitroBooster", "grv_boosters_nitro"},          {"ShieldBooster", "grv_boosters_shield"},
      {"FuelRefillBooster", "grv_boosters_fuel"},      {"ReviveBooster", "grv_boosters_life"},
      {"EngineBooster", "grv_boosters_engine"},        {"ControlBooster", "grv_boosters_control"},
      {"SuspensionBooster", "grv_boosters_suspension"}};
  for (const auto& [booster, product] : kPacks) {
    if (booster == identifier) return product;
  }
  return {};
}

// The stock is read first, since the choice of picture and the number on the tile both depend on
// it. Either picture also clears isSelected.
void BoosterButton::Refresh() {
  boosterAmount = booster->Amount();
  iconImage->SetSprite(booster->Sprite());
  ShowPrice ? ShowPackPrice() : shortDescriptionText->SetText(booster->ShortDescription());
  boosterAmount > 0 ? SetNormal() : SetDisabled();
}

void BoosterButton::ShowPackPrice() {
  const std::string product = PackProduct(booster->Identifier());
  // An unknown booster leaves the text as it was and never reaches the store.
  if (product.empty()) return engine::Log::Error("ERROR: {}Can not be found on the list", booster->Identifier());
  shortDescriptionText->SetText(IAPManager::Instance->GetPrice(product));
}

// Without a panel a click does nothing. An empty tile ignores clicks too, so a selected tile had
// at least 1 in stock at its last Refresh, and SetNormal is the right state to go back to.
void BoosterButton::OnClick() {
  const auto panel = BoosterSelectorPanel::Instance;
  if (!panel) return;
  if (isSelected) {
    panel->DeselectBooster(booster);
    SetNormal();
  } else if (boosterAmount > 0) {
    panel->SelectBooster(booster);
    SetSelected();
  }
}

void BoosterButton::Show(bool selected, const Picture& background, engine::Color iconColor) {
  isSelected = selected;
  backgroundImage->SetSprite(background);
  iconImage->SetColor(iconColor);
  selectedMark->SetActive(selected);
  // A selected tile shows what will be left after the start: with 3 in stock it reads 2, and 3
  // again once deselected. The stock itself is untouched until then.
  amountText->SetText(std::to_string(selected ? boosterAmount - 1 : boosterAmount));
}
