#pragma once

#include "shell/home/menu_panel.h"

namespace engine {
class Image;
class Sprite;
class Text;
}  // namespace engine

// Announces the car, map or mode that a level has opened, with a button that leads there.
class LevelUpUnlockPanel : public engine::Component {
 public:
  static void Describe(engine::Schema<LevelUpUnlockPanel>& schema);

  // By in-game index.
  void ShowCar(int carIndex);
  void ShowMap(int levelIndex);
  void ShowMenuPanel(MenuPanelID page);

  void Garage();
  void Adventure();
  void GotoGameMode();
  void Close() { Owner().SetActive(false); }

 private:
  using Go = engine::Ref<engine::Object>;

  void ShowOnly(const Go& panel);
  void ClearCar() { carParent->DestroyChildren(); }

  engine::Ref<engine::Text> unlockMessage, mapName;
  Go carPanel, carParent, garageButton, mapPanel, adventureButton, gameModePanel, gameModeButton;
  float previewScale = 0.8f;
  engine::Ref<engine::Image> mapPreview, gameModeImage;
  engine::Ref<engine::Sprite> quickTourSprite;

  int car = 0;
  int map = 0;
  MenuPanelID targetPanel = MenuPanelID::Adventure;
};
