#include "dev/script.h"
#include "engine/content/assets.h"
#include "engine/core/paths.h"
#include "engine/storage/prefs.h"
#include "platform/billing/sandbox_store.h"
#include "shell/persistence/binary_serializer.h"
#include "store/iap_manager.h"
#include "store/offers/special_offer_descriptor.h"

namespace dev {
namespace {

// purchase buy | purchase cancel: answers the sandbox store's sheet.
void Purchase(Game& game, const Words& words) {
  game.Do(words.Is(0, "buy") ? "tap ConfirmPurchase" : "tap CancelPurchase");
  game.Wait(0.2);
}

// billing ok | slow | broken | absent | declines | silent | forgetful
void Billing(Game&, const Words& words) {
  using enum platform::SandboxStore::Fault;
  const std::map<std::string, platform::SandboxStore::Fault> faults = {
      {"ok", None},           {"slow", Slow},     {"broken", Broken},      {"absent", Absent},
      {"declines", Declines}, {"silent", Silent}, {"forgetful", Forgetful}};
  platform::SandboxStore::SetFault(faults.at(words[0]));
}

// offers seen | offers fresh, before the launch. Seen, no offer is new to the player, so none pops up over Home.
void Offers(Game&, const Words& words) {
  IAPManager::BundleData live;
  if (words.Is(0, "seen")) {
    live.specialOffer = engine::Assets::Load<SpecialOfferDescriptor>("SpecialOffers/Hot Rod Bundle")->ToSKUDescriptor();
    live.specialOffer->expiration = (engine::Date::UtcNow() + engine::Duration::FromDays(90)).Ticks();
  }
  BinarySerializer::Serialize(live, engine::Paths::Data(), "BundleData.dat");
  engine::Prefs::SetInt("LastShownDailyDeal", words.Is(0, "seen") ? std::numeric_limits<int>::max() : -1);
}

const Registered<Step> kSteps[] = {{"purchase", Purchase}, {"billing", Billing}, {"offers", Offers}};

}  // namespace
}  // namespace dev
