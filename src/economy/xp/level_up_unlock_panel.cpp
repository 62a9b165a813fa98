/*
 * Shows one of three announcements and leads the player to what was opened. Each Show method
 * remembers its target, fills in its texts and pictures, and lets ShowOnly reveal the matching
 * view with its button. The button's action then reads that target, opens the garage or level
 * selector there, and closes the panel. A target is therefore meaningful just for the view shown
 * last.
 */
#include "economy/xp/level_up_unlock_panel.h"

#include "economy/skins/customization.h"
#include "economy/skins/customizer.h"
#include "engine/content/schema.h"
#include "engine/content/template.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "shell/garage/garage_selector_gui.h"
#include "shell/garage/vehicle_selector.h"
#include "shell/home/home_manager.h"
#include "shell/home/menu_scroll_manager.h"
#include "shell/map_list/map_data.h"
#include "shell/map_list/map_selector.h"
#include "track/level.h"

ENGINE_COMPONENT(LevelUpUnlockPanel);

void LevelUpUnlockPanel::Describe(engine::Schema<LevelUpUnlockPanel>& schema) {
  schema.Field("unlockMessage", &LevelUpUnlockPanel::unlockMessage)
      .Field("carPanel", &LevelUpUnlockPanel::carPanel)
      .Field("carParent", &LevelUpUnlockPanel::carParent)
      .Optional("previewScale", &LevelUpUnlockPanel::previewScale)
      .Field("garageButton", &LevelUpUnlockPanel::garageButton)
      .Field("mapPanel", &LevelUpUnlockPanel::mapPanel)
      .Field("mapName", &LevelUpUnlockPanel::mapName)
      .Field("mapPreview", &LevelUpUnlockPanel::mapPreview)
      .Field("adventureButton", &LevelUpUnlockPanel::adventureButton)
      .Field("gameModePanel", &LevelUpUnlockPanel::gameModePanel)
      .Field("gameModeImage", &LevelUpUnlockPanel::gameModeImage)
      .Field("quickTourSprite", &LevelUpUnlockPanel::quickTourSprite)
      .Field("gameModeButton", &LevelUpUnlockPanel::gameModeButton)
      .Action("Garage", &LevelUpUnlockPanel::Garage)
      .Action("Adventure", &LevelUpUnlockPanel::Adventure)
      .Action("GotoGameMode", &LevelUpUnlockPanel::GotoGameMode)
      .Action("Close", &LevelUpUnlockPanel::Close);
}

void LevelUpUnlockPanel::ShowOnly(const Go& panel) {
  // Each view is paired with its button, so the two are switched together. The panel passed in
  // must be one of these three, or all of them end up hidden.
  const std::pair<Go, Go> views[] = {
      {carPanel, garageButton}, {mapPanel, adventureButton}, {gameModePanel, gameModeButton}};
  for (const auto& [view, button] : views) {
    view->SetActive(view == panel);
    button->SetActive(view == panel);
  }
  // Activated last, once the other views are hidden.
  Owner().SetActive(true);
}

void LevelUpUnlockPanel::ShowCar(int carIndex) {
  car = carIndex;
  unlockMessage->SetText("CAR UNLOCKED");
  // The picture of an earlier announcement is still under the parent and would overlap the new
  // one.
  ClearCar();
  const CarData& data = engine::At(Customization::Cars(), car);
  // The prefab is found by the in-game index: car 3 loads ".../Car3", so each car that can be
  // announced needs a prefab named this way.
  const Go picture = engine::Instantiate(engine::Format("wenz/prefab/racing/thumbnails/Car{}", car), carParent);
  picture->SetScale(previewScale);
  // Dressed in the car's default paint and wheels, not in what the player may have chosen.
  picture->Get<Customizer>()->Initialize(car, data.defaultPaintID, data.defaultWheelID);
  ShowOnly(carPanel);
}

void LevelUpUnlockPanel::ShowMap(int levelIndex) {
  map = levelIndex;
  // Announcing any map also opens Adventure mode. The flag is set before UpdateGameModes so that
  // the refresh can take it into account.
  MenuScrollManager::SetUnlocked(MenuPanelID::Adventure, true);
  MenuScrollManager::Instance->UpdateGameModes();
  unlockMessage->SetText("LEVEL UNLOCKED");
  const auto level = Level::GetAdventureLevel(map);
  mapPreview->SetSprite(level->Preview());
  mapName->SetText(level->DisplayName());
  ShowOnly(mapPanel);
}

void LevelUpUnlockPanel::ShowMenuPanel(MenuPanelID page) {
  targetPanel = page;
  if (page == MenuPanelID::QuickTour) {
    unlockMessage->SetText("QUICKTOUR UNLOCKED");
    gameModeImage->SetSprite(quickTourSprite);
  }
  ShowOnly(gameModePanel);
}

void LevelUpUnlockPanel::Garage() {
  const garage_selector_GUI& garage = *garage_selector_GUI::Instance();
  const auto* row = garage.GetCarWithIngameIndex(car);
  // The car is preselected if it has a row and is neither index 0 nor the last index; with 10 cars
  // that means 1 to 8. Otherwise the garage opens without a selection from here. The selection
  // uses the row's own index_temp, not the in-game index.
  if (row && car > 0 && car < garage.CarCount() - 1)
    HomeManager::Instance->GaragePanel()->SelectCarGarage(row->index_temp);
  HomeManager::Instance->OpenGarage(false);
  Close();
}

void LevelUpUnlockPanel::Adventure() {
  // The order runs from the outside in: the selector screen, then its Adventure page, then the
  // scroll to the announced map.
  HomeManager::Instance->OpenLevelSelector();
  MenuScrollManager::Instance->ActivatePanel(MenuPanelID::Adventure);
  map_data::Instance->Get<map_selector>()->ScrollImmediate(map);
  Close();
}

void LevelUpUnlockPanel::GotoGameMode() {
  HomeManager::Instance->OpenLevelSelector();
  if (targetPanel == MenuPanelID::QuickTour) {
    // The modes are refreshed before the page is activated, so that it isn't entered in an
    // outdated state.
    MenuScrollManager::Instance->UpdateGameModes();
    MenuScrollManager::Instance->ActivatePanel(targetPanel);
  }
  Close();
}
