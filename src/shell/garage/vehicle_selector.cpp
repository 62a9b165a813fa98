/*
 * Runs the garage carousel. Each frame Glide steers the content towards a slot, CarouselIndex
 * tells which car is nearest the middle, and once the scroll is at rest that car becomes the
 * selected one. SelectCarGarage writes the garage index, the in-game index and the last-car
 * preference together, and other screens read the first two as statics. OnFrame shows the buy, try
 * and upgrade panels at rest and hides them during a scroll.
 */
#include "shell/garage/vehicle_selector.h"

#include "ads/ad_manager.h"
#include "economy/items/car.h"
#include "economy/items/gem.h"
#include "economy/skins/customization.h"
#include "economy/upgrades/upgrade_gem_animator.h"
#include "economy/wallet/money_handler.h"
#include "engine/content/schema.h"
#include "engine/input/input.h"
#include "engine/storage/prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "race/game_manager.h"
#include "shell/debug/cheat_controller.h"
#include "shell/effects/simple_effects.h"
#include "shell/garage/car_buy_confirm.h"
#include "shell/garage/garage_car.h"
#include "shell/garage/garage_widgets.h"
#include "vehicle/car_controller.h"

namespace {

constexpr auto kLastCarKey = "last_show_index_vehicle";
constexpr float kSnapDistance = 15;

bool CanTry() { return AdManager::VideoReady() && !AdManager::Instance->IsShowingAd(); }

}  // namespace

ENGINE_COMPONENT(VehicleSelector);

void VehicleSelector::Describe(engine::Schema<VehicleSelector>& schema) {
  using Self = VehicleSelector;
  schema.Inherit<MenuPanel>()
      .Field("garage", &Self::garage)
      .Field("scroll", &Self::scroll)
      .Field("scrollContent", &Self::scrollContent)
      .Field("upgrade_panel", &Self::upgrade_panel)
      .Field("unlock_btn", &Self::unlock_btn)
      .Field("try_btn", &Self::try_btn)
      .Field("confirmPanel", &Self::confirmPanel)
      .Field("priceTag", &Self::priceTag)
      .Field("lightGO", &Self::lightGO)
      .Field("lockGO", &Self::lockGO)
      .Field("nameText", &Self::nameText)
      .Field("helmetText", &Self::helmetText)
      .Field("powerRatingGO", &Self::powerRatingGO)
      .Field("powerWidget", &Self::powerWidget)
      .Field("controlWidget", &Self::controlWidget)
      .Field("gripWidget", &Self::gripWidget)
      .Field("gemAnimator", &Self::gemAnimator)
      .Field("gemBuyPanel", &Self::gemBuyPanel)
      .Field("gemBuyPanelBuyBtn", &Self::gemBuyPanelBuyBtn)
      .Field("gemBuyPanelSprite", &Self::gemBuyPanelSprite)
      .Field("gemBuyPanelPriceText", &Self::gemBuyPanelPriceText)
      .Field("boosterSelectorPanel", &Self::boosterSelectorPanel)
      .Field("boosterBuyPanel", &Self::boosterBuyPanel)
      .Optional("backPanel", &Self::backPanel)
      .Action("OpenBuyConfirmPanel", static_cast<void (Self::*)()>(&Self::OpenBuyConfirmPanel))
      .Action("SelectCarGarage", &Self::SelectCarGarage)
      .Action("TryVehicle", &Self::TryVehicle)
      .Action("OpenGemBuyPanel", &Self::OpenGemBuyPanel)
      .Action("BuyGem", &Self::BuyGem)
      .Action("OpenBoosterBuyPanel", &Self::OpenBoosterBuyPanel)
      .Action("BuyBooster", &Self::BuyBooster);
}

int VehicleSelector::LastSelectedCarIndex() { return engine::Prefs::GetInt(kLastCarKey); }

void VehicleSelector::OnEnable() {
  Instance = this;
  confirmPanel->Close();
  // The stored value may not fit the table: with 8 cars, a stored 12 becomes 7.
  ShowCarImmediate(engine::Clamp(LastSelectedCarIndex(), 0, garage->CarCount() - 1));
  SetShowBackButton(GameManager::ActiveOverlay() != GameModeOverlay::QuickTour);
  powerRatingGO->SetActive(true);
}

void VehicleSelector::OnFirstFrame() {
  // With the cheat off, the test stops before the exchange and the flag stays unset. With it on,
  // the unlock runs once, and the static flag makes later garages skip it.
  if (!CheatController::UnlockVehicles || std::exchange(hasUnlockedAllByCheat, true)) return;
  constexpr int kCheatedCars = 10;
  // These are in-game numbers 0 to 9, which the ownership keys are built from, not places on the
  // carousel.
  for (int car = 0; car < kCheatedCars; ++car) engine::Prefs::SetInt(Car::OwnershipKey(car), 1);
  garage->LoadItemInfo();
  UpdateAllCarsLockedState();
}

void VehicleSelector::OnDisable() {
  HideSubPanels();
  powerRatingGO->SetActive(false);
  // A video closed early left its handler, which another screen's video must not pay.
  if (AdManager::Instance) AdManager::Instance->OnRewardEarnedEvent.RemoveAll(this);
}

void VehicleSelector::OnFrame() {
  helmetText->SetText(MoneyHandler::FormatMoney(MoneyHandler::Helmets()));
  Glide();

  // Read after Glide, so a snap made in this frame already counts. The name follows the nearest
  // car even in motion, while the selection waits for rest.
  const int index = CarouselIndex();
  nameText->SetText(engine::ToUpper(engine::At(Customization::Cars(), garage->item[index].IngameIndex()).displayName));
  const bool atRest = !IsScrolling();
  if (atRest) {
    if (index != SelectedCarGarage) SelectCarGarage(index);
    ShowSubPanels();
  } else {
    HideSubPanels();
  }

  const auto& car = garage->GetCarWithItemIndex(SelectedCarGarage);
  // An owned car gets the light and a car below its XP level gets the lock. A car that is not
  // owned but can be had for coins gets neither.
  lightGO->SetActive(atRest && !car.IsLocked());
  lockGO->SetActive(atRest && car.IsLocked() && !car.ShowCoinPrice());
}

void VehicleSelector::Glide() {
  // Taken and cleared in one step, so a frame that returns early below leaves no old position for
  // a later crossing test.
  const std::optional<float> from = std::exchange(glidedFrom, std::nullopt);
  const float x = scrollContent->LocalPosition().x, speed = scroll->Velocity().x;
  // Input or a speed above the threshold leaves the movement to the scroll view.
  if (engine::Input::IsAnyKeyDown() || !engine::Input::Touches().empty() || std::abs(speed) > inertiaThreshold) return;

  // x falls as later cars come to the middle: x = -1500 rounds to slot -1400, which is garage
  // index 2.
  const float slot = itemDistance * engine::Round(x / itemDistance);
  // A long frame steps right over the snap distance.
  const bool crossed = from && (*from < slot) != (x < slot);
  // Going from -660 to -740 in one frame, neither position is within 15 of slot -700, but they lie
  // on different sides of it, so the carousel still stops there.
  if (std::abs(slot - x) < kSnapDistance || crossed) return MoveCarouselTo(slot);

  // Past an end the only car to reach is behind it.
  const bool pastAnEnd = x > 0 || x < -scrollContent->Size().x;
  // The speed is set anew on each gliding frame, so it holds between two cars. Pulled past the
  // first car to x = 120, the content gets -1200 and heads back to 0.
  scroll->SetVelocity({inertiaThreshold * engine::Sign(pastAnEnd ? -x : speed), 0});
  glidedFrom = x;
}

int VehicleSelector::CarouselIndex() const {
  // The clamp keeps the index valid while the content is dragged past an end: x = 400 rounds to -1
  // and becomes 0.
  return engine::Clamp(engine::RoundToInt(-scrollContent->LocalPosition().x / itemDistance), 0, garage->CarCount() - 1);
}

void VehicleSelector::MoveCarouselTo(float x) {
  if (x != scrollContent->LocalPosition().x) scrollContent->SetLocalPosition({x, scrollContent->LocalPosition().y});
  // Leftover speed would carry the content off the slot again, and a leftover glidedFrom would
  // make this jump look like a crossing.
  scroll->Stop();
  glidedFrom.reset();
}

bool VehicleSelector::IsScrolling() const {
  // Speeds up to 1 count as rest, so a faint remainder of movement does not keep the panels
  // hidden.
  return std::abs(scroll->Velocity().x) > 1 || std::abs(scroll->Velocity().y) > 1;
}

void VehicleSelector::ShowCarImmediate(int garageIndex) {
  // The carousel moves first, so SelectCarGarage finds it in place. ShowSubPanels has to come
  // last, because a changed selection hides the panels.
  MoveCarouselTo(-itemDistance * static_cast<float>(garageIndex));
  SelectCarGarage(garageIndex);
  ShowSubPanels();
}

void VehicleSelector::SelectCarGarage(int garageIndex) {
  if (!engine::HasIndex(garage->item, garageIndex)) {
    return engine::Log::Error("Garage index is out of range: {}", garageIndex);
  }
  const bool changed = std::exchange(SelectedCarGarage, garageIndex) != garageIndex;
  // The ratings below and the ownership key in BuyCar go by this index, so it has to be set before
  // either is used.
  SelectedCarIngame = garage->item[garageIndex].IngameIndex();
  engine::Prefs::SetInt(kLastCarKey, garageIndex);
  UpdateCarLockedState(garageIndex);
  // With the garage shut, the selection and the lock look are already updated. The carousel
  // catches up in OnEnable, which reads the preference written above.
  if (!Owner().IsActiveInTree()) return;

  SetWidgetsImmediate();
  // Another screen may select a car while the garage is open. The upgrade panel reads its car when it comes back.
  if (CarouselIndex() != garageIndex) MoveCarouselTo(-itemDistance * static_cast<float>(garageIndex));
  if (changed) HideSubPanels();
}

void VehicleSelector::UpdateCarLockedState(int garageIndex) {
  const auto& car = garage->GetCarWithItemIndex(garageIndex);
  // The lock look is a snapshot of ownership, so this has to be called again after a car's
  // ownership changes.
  car.IsLocked() ? car.garageCar->SetLocked() : car.garageCar->SetUnlocked();
}

void VehicleSelector::UpdateAllCarsLockedState() {
  for (int index = 0; index < garage->CarCount(); ++index) UpdateCarLockedState(index);
}

void VehicleSelector::ShowSubPanels() {
  const auto& car = garage->GetCarWithItemIndex(SelectedCarGarage);
  car.ShowPriceOn(*priceTag);
  const bool owned = !car.IsLocked();
  unlock_btn->SetActive(!owned);
  // Asked on every frame at rest, so the button comes and goes with the availability of a video.
  try_btn->SetActive(!owned && CanTry());
  // This method runs on each frame at rest. The test for a hidden panel asks for the pop-up effect
  // only when the panel is about to appear, and it has to stay ahead of the SetActive call below.
  if (owned && !upgrade_panel->IsActive()) upgrade_panel->Child(0)->GetOrAdd<effect_popup_show>();
  upgrade_panel->SetActive(owned);
  gemAnimator->Show(car.upgradeGem);
}

void VehicleSelector::HideSubPanels() {
  unlock_btn->SetActive(false);
  try_btn->SetActive(false);
  upgrade_panel->SetActive(false);
  gemAnimator->Hide();
}

VehicleSelector::Ratings VehicleSelector::SelectedRatings() const {
  const CarTuning tuning = CarTuning::Of(SelectedCarIngame);
  const int control = CarController::ControlLevel();
  return {tuning.GetPowerRating(CarController::EngineLevel(), CarController::TurboLevel()),
          static_cast<float>(control + 1) / CarTuning::kTopLevel * tuning.GetControlRating(control),
          tuning.GetGripRating(CarController::SuspensionLevel())};
}

void VehicleSelector::SetWidgetsImmediate() {
  const Ratings ratings = SelectedRatings();
  powerWidget->SetValueImmediate(ratings.power, ratingOffset);
  controlWidget->SetValueImmediate(ratings.control, ratingOffset);
  gripWidget->SetValueImmediate(ratings.grip, ratingOffset);
}

// The levels are read at the moment of the call, so an upgrade has to be in effect before its bar
// is set, or the bar runs to the old rating.
void VehicleSelector::SetPowerWidget() { powerWidget->SetValueOverTime(SelectedRatings().power, ratingOffset); }
void VehicleSelector::SetControlWidget() { controlWidget->SetValueOverTime(SelectedRatings().control, ratingOffset); }
void VehicleSelector::SetGripWidget() { gripWidget->SetValueOverTime(SelectedRatings().grip, ratingOffset); }
