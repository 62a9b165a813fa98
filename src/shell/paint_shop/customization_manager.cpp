/*
 * Runs the paint shop on three pairs of indices: what the car wears (active), what the preview
 * shows (selected) and what of that is unpaid (cart, -1 for nothing). Open reads the worn skin
 * from Customization and shows the panel. Taps on the entries come back through ChangePreviewPaint
 * and ChangePreviewWheels, which refill the cart and refresh the buttons. Buy pays for the cart,
 * records ownership and goes on to Done, which makes the preview the worn skin and closes. Close
 * writes the store to disk, but only once Done has set save. OnCreate has to come first, since it
 * loads the store that the rest reads.
 */
#include "shell/paint_shop/customization_manager.h"

#include "economy/skins/customization.h"
#include "economy/skins/customizer.h"
#include "economy/upgrades/upgrade_car.h"
#include "economy/wallet/purchase.h"
#include "engine/content/schema.h"
#include "engine/content/template.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "server/analytics.h"
#include "shell/audio/sound_manager.h"
#include "shell/home/home_manager.h"
#include "shell/paint_shop/skin_buttons.h"
#include "shell/widgets/switches.h"

namespace {

using engine::At;
using engine::Count;

constexpr auto kPaint = "Paint";
constexpr auto kWheel = "Wheel";

// What a car wears. A save may name a paint or wheel that this game lacks.
int StoredPaint(const CarData& car) {
  // On a car with three bodies a stored 5 has no entry, so the car gets its defaultPaintID.
  const int paint = Customization::GetInt(car.carName, kPaint);
  return engine::HasIndex(car.bodies, paint) ? paint : car.defaultPaintID;
}

int StoredWheel(const CarData& car) {
  const int wheel = Customization::GetInt(car.carName, kWheel);
  return engine::HasIndex(Customization::Wheels(), wheel) ? wheel : car.defaultWheelID;
}

}  // namespace

ENGINE_COMPONENT(CustomizationManager);

void CustomizationManager::Describe(engine::Schema<CustomizationManager>& schema) {
  using Self = CustomizationManager;
  schema.Inherit<MenuPanel>()
      .Optional("logging", &Self::logging)
      .Field("garageCustomizers", &Self::garageCustomizers)
      .Field("previewCustomizers", &Self::previewCustomizers)
      .Field("panel", &Self::panel)
      .Field("nameText", &Self::nameText)
      .Field("buyConfirmPanel", &Self::buyConfirmPanel)
      .Field("buyConfirmText", &Self::buyConfirmText)
      .Field("buyConfirmPriceText", &Self::buyConfirmPriceText)
      .Field("buyButton", &Self::buyButton)
      .Field("buyButtonText", &Self::buyButtonText)
      .Field("doneButton", &Self::doneButton)
      .Field("paintPanel", &Self::paintPanel)
      .Field("paintScroll", &Self::paintScroll)
      .Field("paintButtonParent", &Self::paintButtonParent)
      .Field("paintButtonTemplate", &Self::paintButtonTemplate)
      .Field("colorButtonToggle", &Self::colorButtonToggle)
      .Field("wheelPanel", &Self::wheelPanel)
      .Field("wheelScroll", &Self::wheelScroll)
      .Field("wheelButtonParent", &Self::wheelButtonParent)
      .Field("wheelButtonTemplate", &Self::wheelButtonTemplate)
      .Field("wheelButtonToggle", &Self::wheelButtonToggle)
      .Optional("backPanel", &Self::backPanel)
      .Action("LoadPaints", &Self::LoadPaints)
      .Action("LoadWheels", &Self::LoadWheels)
      .Action("ShowBuyConfirm", &Self::ShowBuyConfirm)
      .Action("CloseBuyConfirm", &Self::CloseBuyConfirm)
      .Action("Buy", &Self::Buy)
      .Action("Done", &Self::Done);
}

void CustomizationManager::OnCreate() {
  Customization::Logging = logging;
  Instance = this;
  // The store has to be loaded before the loop, because ShowStoredSkin reads each car's paint and
  // wheel from it.
  Customization::LoadOrCreate();
  for (int car = 0; car < Customization::CarCount(); ++car) {
    ShowStoredSkin(car);
    // ShowStoredSkin has just reached this index through the checked At, so the plain [] is in
    // range. The preview copies what the garage car now wears, fallbacks included.
    const Customizer& worn = *garageCustomizers[car];
    At(previewCustomizers, car)->Initialize(car, worn.GetPaint(), worn.GetWheel());
  }
  Close();
}

void CustomizationManager::ShowStoredSkin(int car) {
  const CarData& row = At(Customization::Cars(), car);
  At(garageCustomizers, car)->Initialize(car, StoredPaint(row), StoredWheel(row));
}

void CustomizationManager::Open(int car) {
  const CarData& row = At(Customization::Cars(), car);
  activeCarName = row.carName;
  activePaint = StoredPaint(row);
  activeWheel = StoredWheel(row);
  // The exchange gives the car of the last Open. For another car the selection starts from what
  // that car wears; for the same one an unbought preview is kept. The index starts at -1, so the
  // first Open takes this branch.
  if (std::exchange(activeCarIndex, car) != car) {
    selectedPaint = activePaint;
    selectedWheel = activeWheel;
    for (int i = 0; i < Count(previewCustomizers); ++i) previewCustomizers[i]->Owner().SetActive(i == car);
    nameText->SetText(engine::ToUpper(row.displayName));
    paintScroll->SetVerticalPosition(1);
    wheelScroll->SetVerticalPosition(1);
  }
  // On the same car too: what it has come to own meanwhile leaves the cart.
  ChangePreviewPaint(selectedPaint);
  // Both calls come before the panel is activated. On a closed shop they therefore set only the
  // selection, the cart and the preview, and LoadPaints below brings the buttons up to date.
  ChangePreviewWheels(selectedWheel);

  panel->SetActive(true);
  LoadPaints();
  Analytics::Log("skin_selector_open");
}

void CustomizationManager::Close() {
  CloseBuyConfirm();
  panel->SetActive(false);
  // Only Done sets save, so leaving the shop without it writes nothing. The Close in OnCreate
  // likewise just hides the panels.
  if (!save) return;
  // A full disk must not trap the player here. The next Close tries again.
  engine::Guarded([this] {
    Customization::Save();
    save = false;
  });
}

// Before the first Open the index is -1, which At rejects.
const CarData& CustomizationManager::ActiveCar() const { return At(Customization::Cars(), activeCarIndex); }

bool CustomizationManager::Owns(std::string_view kind, int index) const {
  // Ownership is kept per car: a 1 under the car's name and the item's ID. A wheel bought for one
  // car still has to be bought for the next.
  return Customization::GetInt(activeCarName, Customization::CreateID(kind, index)) == 1;
}

int CustomizationManager::PaintCost() const { return cartPaint < 0 ? 0 : At(ActiveCar().bodies, cartPaint).coinPrice; }

int CustomizationManager::WheelCost() const {
  return cartWheel < 0 ? 0 : At(Customization::Wheels(), cartWheel).coinPrice;
}

void CustomizationManager::ChangePreviewPaint(int index) {
  selectedPaint = index;
  // The cart has one place for a paint, refilled at each preview. Tapping unowned paint 3 makes it
  // 3; tapping owned paint 1 afterwards makes it -1, and PaintCost falls to 0.
  cartPaint = Owns(kPaint, index) ? -1 : index;
  At(previewCustomizers, activeCarIndex)->ChangePaint(activeCarIndex, index);
  // While the shop is closed, the entries may still be those of the car shown before, so their
  // marks are left until LoadPaints rebuilds them.
  if (!IsOpen()) return;
  UpdateFinishButtons();
  UpdateColorButtons();
}

void CustomizationManager::ChangePreviewWheels(int index) {
  selectedWheel = index;
  cartWheel = Owns(kWheel, index) ? -1 : index;
  At(previewCustomizers, activeCarIndex)->ChangeWheels(index);
  if (!IsOpen()) return;
  UpdateFinishButtons();
  UpdateWheelButtons();
}

void CustomizationManager::UpdateFinishButtons() {
  // The cart's indices decide here, not the price: an unowned item that costs 0 still shows the
  // buy button, and Buy is what records it as owned.
  const bool cartIsEmpty = cartPaint < 0 && cartWheel < 0;
  buyButtonText->SetText(std::to_string(PaintCost() + WheelCost()));
  buyButton->SetActive(!cartIsEmpty);
  doneButton->SetActive(cartIsEmpty);
}

void CustomizationManager::UpdateColorButtons() {
  for (int i = 0; i < Count(colorButtons); ++i) {
    colorButtons[i]->SetState(Owns(kPaint, i), i == activePaint, i == cartPaint);
  }
}

void CustomizationManager::UpdateWheelButtons() {
  // Empty until LoadWheels has run, so previewing wheels from Open is harmless before the wheel
  // tab was ever shown.
  for (int i = 0; i < Count(wheelButtons); ++i) {
    wheelButtons[i]->SetState(Owns(kWheel, i), i == activeWheel, i == cartWheel);
  }
}

void CustomizationManager::LoadPaints() {
  paintButtonParent->DestroyChildren();
  // The references go together with the entries they point to. Refilled in order, entry i is again
  // body i, which UpdateColorButtons relies on.
  colorButtons.clear();
  const CarData& car = ActiveCar();
  for (int i = 0; i < Count(car.bodies); ++i) {
    const auto entry = paintButtonTemplate->Instantiate(paintButtonParent);
    entry->SetName(engine::Format("Paint {}", i));
    colorButtons.push_back(entry->Get<PaintButton>());
    colorButtons[i]->Initialize(car.bodies[i].paint, car.previewScale, i, Owns(kPaint, i), i == selectedPaint,
                                i == cartPaint, car.bodies[i].coinPrice);
  }
  // The frame goes to the previewed paint, but its marks follow the stored one, as after a tap: a paint in the cart
  // shows its cart when the list is built again.
  UpdateColorButtons();
  ShowTab(true);
}

void CustomizationManager::LoadWheels() {
  wheelButtonParent->DestroyChildren();
  wheelButtons.clear();
  const auto& wheels = Customization::Wheels();
  for (int i = 0; i < Count(wheels); ++i) {
    wheelButtons.push_back(wheelButtonTemplate->Instantiate(wheelButtonParent)->Get<WheelButton>());
    wheelButtons[i]->Initialize(wheels[i].wheel, i, Owns(kWheel, i), i == activeWheel, i == cartWheel,
                                wheels[i].coinPrice);
  }
  ShowTab(false);
}

void CustomizationManager::ShowTab(bool paints) {
  (paints ? colorButtonToggle : wheelButtonToggle)->SetSelected();
  (paints ? wheelButtonToggle : colorButtonToggle)->SetNormal();
  paintPanel->SetActive(paints);
  wheelPanel->SetActive(!paints);
  // The buy and done buttons serve both tabs, and the cart may hold a paint and a wheel at once,
  // so the total is the same on either.
  UpdateFinishButtons();
}

void CustomizationManager::ShowBuyConfirm() {
  // A cart place at -1 adds no line, so a cart with just a paint lists "-Paint" alone.
  buyConfirmText->SetText(engine::Format("Would you like to buy these items?{}{}", cartPaint < 0 ? "" : "\n-Paint",
                                         cartWheel < 0 ? "" : "\n-Wheels"));
  buyConfirmPriceText->SetText(std::to_string(PaintCost() + WheelCost()));
  buyConfirmPanel->SetActive(true);
}

void CustomizationManager::Grant(std::string_view kind, int index) const {
  const std::string key = Customization::CreateID(kind, index);
  Customization::SetInt(activeCarName, key, 1);
  engine::Log::Info("{} bought for {}", key, activeCarName);
}

void CustomizationManager::Buy() {
  // Payment comes before any grant. When it is refused, this method leaves cart and ownership as
  // they were and opens the store's coin shop.
  if (!TrySpend(0, PaintCost() + WheelCost())) return OpenStoreAt(StoreMenu::ScrollTarget::CoinShop);

  Analytics::Parameters bought{{"car", activeCarName}};
  if (cartPaint >= 0) {
    Grant(kPaint, cartPaint);
    bought.emplace_back("paint", std::to_string(PaintCost()));
  }
  if (cartWheel >= 0) {
    Grant(kWheel, cartWheel);
    bought.emplace_back("wheel", std::to_string(WheelCost()));
  }
  // Emptied only after the prices were logged: with -1 in the cart, PaintCost and WheelCost would
  // both report 0.
  cartPaint = cartWheel = -1;
  Analytics::Log("skinpurchased", bought);
  SoundManager::upgrade_sound();
  Done();
}

// Reached from Buy, and from the done button, which shows only while the cart is empty.
void CustomizationManager::Done() {
  activePaint = selectedPaint;
  activeWheel = selectedWheel;
  Customization::SetInt(activeCarName, kPaint, activePaint);
  Customization::SetInt(activeCarName, kWheel, activeWheel);
  save = true;
  // ShowStoredSkin reads the store, so the new indices have to be in it by now. Close in turn
  // saves only because save is already set.
  ShowStoredSkin(activeCarIndex);
  Close();
  HomeManager::Instance->OpenGarage(UpgradeCar::AllowStartGame);
}
