/*
 * Moves offers in and out of their slots and keeps the catalogue, the saved file and the store
 * menu in step. The daily deal and the special offer share one path: the slot changes first, then
 * the file is written, then listeners hear of a removal, then the menu is redrawn. The extra offer
 * lives in memory alone.
 */
#include "engine/core/paths.h"
#include "shell/game_controller.h"
#include "shell/persistence/binary_serializer.h"
#include "store/iap_manager.h"
#include "store/offers/special_offer_descriptor.h"
#include "store/offers/special_offer_screen.h"
#include "store/store_menu.h"

SAVE_FILE(IAPManager::BundleData);

namespace {

std::filesystem::path File() { return engine::Paths::Data() / "BundleData.dat"; }

// A record that is missing or fails validation has its file set aside, and the error goes on to
// Load, which then starts with empty slots.
IAPManager::BundleData ReadOffers() {
  const auto data = BinarySerializer::Deserialize<IAPManager::BundleData>(File());
  try {
    if (!data) throw engine::Error("it holds no record");
    if (data->dailyDeal) data->dailyDeal->Validate();
    if (data->specialOffer) data->specialOffer->Validate();
    return *data;
  } catch (const engine::Error&) {
    engine::SetAside(File());
    throw;
  }
}

}  // namespace

// The old offer is cleared first, so its removal is announced even when another takes its place.
void IAPManager::FillSlot(Offer& slot, const ProductEvent& onRemoved, Offer offer) {
  ClearSlot(slot, onRemoved);
  slot = std::move(offer);
  if (slot) Register(*slot);
  Save();
  RefreshStore();
}

// The product stays in the catalogue, for a purchase of it may still be under way.
void IAPManager::ClearSlot(Offer& slot, const ProductEvent& onRemoved) {
  // Emptied before the event, so a listener that looks at the slot no longer finds the offer.
  const Offer removed = std::exchange(slot, {});
  if (!removed) return;
  Save();
  onRemoved.Raise(*removed);
  RefreshStore();
}

void IAPManager::SetExtraOffer(Offer offer) {
  extraOffer = std::move(offer);
  RefreshStore();
}

void IAPManager::ExpireOffers() {
  if (!game_controller::TimeInitialized || !SpecialOfferScreen::Instance || SpecialOfferScreen::IsShowing()) return;
  if (DailyDeal() && DailyDeal()->HasExpired()) ClearDailyDeal();
  if (SpecialOffer() && SpecialOffer()->HasExpired()) ClearSpecialOffer();
}

void IAPManager::OnRemoveAfterPurchase(const std::string& id) {
  // Holds its own copy of the id, since the caller's may belong to the product erased next.
  const auto isIt = [id](const SKUDescriptor& product) { return product.identifier == id; };
  std::erase_if(skuDescriptors, isIt);
  if (DailyDeal() && isIt(*DailyDeal())) {
    ClearDailyDeal();
  } else if (SpecialOffer() && isIt(*SpecialOffer())) {
    ClearSpecialOffer();
  }
  SetupLootboxes();
  Save();
  RefreshStore();
}

void IAPManager::Load() {
  if (!engine::FileExists(File())) return;
  try {
    const BundleData data = ReadOffers();
    // Drops an offer whose bundle asset is gone.
    const auto stillSold = [this](const Offer& offer) {
      return offer && FindBundle(offer->identifier) ? offer : Offer();
    };
    // Both at once: saving between the two would leave the file without the second.
    saved = {stillSold(data.dailyDeal), stillSold(data.specialOffer)};
    if (DailyDeal()) Register(*DailyDeal());
    if (SpecialOffer()) Register(*SpecialOffer());
  } catch (const std::exception& error) {
    engine::Log::Error("Cannot read {}: {}", File().string(), error.what());
    saved = {};
    Save();
  }
  RefreshStore();
}

void IAPManager::Save() {
  engine::Guarded([] { BinarySerializer::Serialize(saved, File()); });
}

void IAPManager::RefreshStore() {
  if (StoreMenu::Instance) StoreMenu::Instance->RefreshBundles();
}
