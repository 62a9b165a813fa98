#pragma once

#include <optional>

#include "shell/home/menu_panel.h"

namespace engine {
class Image;
class ScrollView;
class Text;
}  // namespace engine

class CarBuyConfirm;
class CarRatingWidget;
class PriceTag;
class UpgradeGemAnimator;
class garage_selector_GUI;

// The garage: a carousel of all cars, of which the one that rests in the middle is the selected car of the whole game.
// vehicle_selector_offers.cpp holds what it sells.
class VehicleSelector : public MenuPanel {
 public:
  static constexpr float itemDistance = 700;
  // Below this speed the carousel glides to the next car.
  static constexpr float inertiaThreshold = 1200;
  static constexpr float ratingOffset = 0.05f;

  // The car's place on the carousel.
  static inline int SelectedCarGarage = 0;
  // The car's number everywhere else: in races, preferences, upgrades and skins.
  static inline int SelectedCarIngame = 0;
  // Empty until the garage of this Home scene has been opened.
  static inline engine::Ref<VehicleSelector> Instance;

  static void Describe(engine::Schema<VehicleSelector>& schema);
  static void SelectCarIngame(int index) { SelectedCarIngame = index; }
  // Where the carousel stands when the garage opens.
  static int LastSelectedCarIndex();

  engine::Ref<MenuPanel> BackPanel() const override { return backPanel; }

  // These work while the garage is shut, too.
  void SelectCarGarage(int garageIndex);
  void UpdateCarLockedState(int garageIndex);
  void UpdateAllCarsLockedState();

  bool IsScrolling() const;

  void SetWidgetsImmediate();
  void SetPowerWidget();
  void SetControlWidget();
  void SetGripWidget();

  void OpenBuyConfirmPanel() { OpenBuyConfirmPanel(SelectedCarGarage); }
  void OpenBuyConfirmPanel(int garageIndex);
  void BuyCarForCoins(int garageIndex);
  void BuyCarForBars(int garageIndex);
  // One race in the selected car, for a video.
  void TryVehicle();

  void OpenGemBuyPanel();
  void BuyGem();
  void OpenBoosterBuyPanel();
  // The button is named after its booster.
  void BuyBooster(engine::Ref<engine::Object> button);

 private:
  struct Ratings {
    float power, control, grip;
  };

  void OnEnable() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnDisable() override;

  void Glide();
  int CarouselIndex() const;
  void MoveCarouselTo(float x);
  void ShowCarImmediate(int garageIndex);
  void ShowSubPanels();
  void HideSubPanels();
  Ratings SelectedRatings() const;
  void BuyCar(int garageIndex, int bars, int coins);
  void StartTryRace();

  static inline bool hasUnlockedAllByCheat = false;

  engine::Ref<garage_selector_GUI> garage;
  engine::Ref<engine::ScrollView> scroll;
  engine::Ref<engine::Object> scrollContent;
  engine::Ref<engine::Object> upgrade_panel, unlock_btn, try_btn, lightGO, lockGO, powerRatingGO;
  engine::Ref<CarBuyConfirm> confirmPanel;
  engine::Ref<PriceTag> priceTag;
  engine::Ref<engine::Text> nameText, helmetText;
  engine::Ref<CarRatingWidget> powerWidget, controlWidget, gripWidget;
  engine::Ref<UpgradeGemAnimator> gemAnimator;
  engine::Ref<engine::Object> gemBuyPanel, gemBuyPanelBuyBtn;
  engine::Ref<engine::Image> gemBuyPanelSprite;
  engine::Ref<engine::Text> gemBuyPanelPriceText;
  engine::Ref<engine::Object> boosterSelectorPanel, boosterBuyPanel;
  engine::Ref<MenuPanel> backPanel;

  // Where the content stood a frame ago, if it was gliding.
  std::optional<float> glidedFrom;
};
