#pragma once

#include "economy/skins/skin_table.h"
#include "shell/home/menu_panel.h"

namespace engine {
class ScrollView;
class Template;
class Text;
}  // namespace engine

class ButtonToggle;
class Customizer;
class PaintButton;
class WheelButton;

// The paint shop: previews a car's paints and wheels, and sells those that it does not own. Its object stays active,
// because its creation loads the skin store and paints the garage's cars; only `panel` comes and goes.
class CustomizationManager : public MenuPanel {
 public:
  using CarData = ::CarData;
  using WheelData = ::WheelData;

  static inline engine::Ref<CustomizationManager> Instance;

  static void Describe(engine::Schema<CustomizationManager>& schema);
  static bool IsOpen() { return Instance && Instance->panel->IsActiveInTree(); }

  engine::Ref<MenuPanel> BackPanel() const override { return backPanel; }

  // Cars go by in-game index.
  void Open(int car);
  void Close();
  void Hide() override { Close(); }
  // Makes the car's pictures, which the next race copies, wear what the skin store says.
  void ShowStoredSkin(int car);

  void LoadPaints();
  void LoadWheels();
  void ChangePreviewPaint(int index);
  void ChangePreviewWheels(int index);
  void UpdateFinishButtons();
  void UpdateColorButtons();
  void UpdateWheelButtons();

  void ShowBuyConfirm();
  void CloseBuyConfirm() { buyConfirmPanel->SetActive(false); }
  void Buy();
  void Done();

 private:
  void OnCreate() override;

  const CarData& ActiveCar() const;
  bool Owns(std::string_view kind, int index) const;
  int PaintCost() const;
  int WheelCost() const;
  void ShowTab(bool paints);
  void Grant(std::string_view kind, int index) const;

  bool logging = false;
  // By in-game index.
  std::vector<engine::Ref<Customizer>> garageCustomizers, previewCustomizers;
  engine::Ref<engine::Object> panel, buyConfirmPanel, buyButton, doneButton;
  engine::Ref<engine::Text> nameText, buyConfirmText, buyConfirmPriceText, buyButtonText;
  engine::Ref<engine::Object> paintPanel, paintButtonParent, wheelPanel, wheelButtonParent;
  engine::Ref<engine::ScrollView> paintScroll, wheelScroll;
  engine::Ref<ButtonToggle> colorButtonToggle, wheelButtonToggle;
  engine::Ref<engine::Template> paintButtonTemplate, wheelButtonTemplate;
  engine::Ref<MenuPanel> backPanel;

  int activeCarIndex = -1;
  std::string activeCarName;
  // What the car wears, what the preview shows, and what of that is still to be paid for.
  int activePaint = -1, activeWheel = -1;
  int selectedPaint = -1, selectedWheel = -1;
  int cartPaint = -1, cartWheel = -1;
  std::vector<engine::Ref<PaintButton>> colorButtons;
  std::vector<engine::Ref<WheelButton>> wheelButtons;
  bool save = false;
};
