/*
 * Loads, shows and removes one banner view. Initialize stores the id and calls RequestBanner,
 * which builds the view and starts its loads; OnBannerLoaded then shows it, or OnBannerFailed
 * queues another RequestBanner. The switch bannersEnabled is shared by all banners, and its
 * changes reach the listening components through OnBannerStateChanged. OnFirstFrame hooks the
 * component up to that event and to the manager, and OnDisable undoes both.
 */
#include "ads/admob_banner.h"

#include "ads/ad_manager.h"
#include "ads/admob_mediator.h"
#include "engine/content/schema.h"

namespace Brenwick::AdManagement {

using platform::BannerView;

ENGINE_COMPONENT(AdmobBanner);

void AdmobBanner::Describe(engine::Schema<AdmobBanner>& schema) {
  schema.Optional("adSize", &AdmobBanner::adSize)
      .Optional("adPosition", &AdmobBanner::adPosition)
      .Optional("dontDestroyOnLoad", &AdmobBanner::dontDestroyOnLoad)
      .Optional("ios", &AdmobBanner::ios)
      .Optional("android", &AdmobBanner::android);
}

void AdmobBanner::SetBannersEnabled(bool enabled) {
  // The new value is stored before the event goes out, because the listeners reach RequestBanner,
  // which reads bannersEnabled again. Setting the same value twice raises nothing.
  if (std::exchange(bannersEnabled, enabled) != enabled) OnBannerStateChanged.Raise(enabled);
}

void AdmobBanner::SetPosition(BannerPosition position) {
  // Without a view the position is only stored; RequestBanner reads it when it builds the next
  // one.
  if (std::exchange(adPosition, position) != position && banner) banner->MoveTo(NetworkPosition());
}

AdmobBanner::BannerPosition AdmobBanner::NetworkPosition() const {
  // A stored value that matches no enumerator has an empty name and falls back to Top; adPosition
  // itself keeps it.
  return engine::EnumName(adPosition).empty() ? BannerPosition::Top : adPosition;
}

void AdmobBanner::OnFirstFrame() {
  if (singletonBanners.contains(Owner().Name())) return Owner().Destroy();
  if (dontDestroyOnLoad) {
    singletonBanners.insert(Owner().Name());
    Owner().KeepAcrossScenes();
  }
  OnBannerStateChanged.Add(this, &AdmobBanner::ChangeBannerState);
  if (!AdManager::Instance) return;
  AdManager::Instance->OnAdsDisabled.Add(this, &AdmobBanner::DestroyBanner);
  AdManager::Instance->RegisterBanner(this);
}

void AdmobBanner::OnDisable() {
  DestroyBanner();
  // The event is static and outlives this component, so the listener has to be taken off here.
  OnBannerStateChanged.RemoveAll(this);
  if (!AdManager::Instance) return;
  AdManager::Instance->OnAdsDisabled.RemoveAll(this);
  AdManager::Instance->UnregisterBanner(this);
}

void AdmobBanner::Initialize(const std::string& id) {
  bannerID = id;
  AdLog::Basic("Admob banner initialized!");
  RequestBanner();
}

void AdmobBanner::DestroyBanner() {
  // The log line appears only if there was a view, so a second call does nothing.
  if (std::exchange(banner, nullptr)) AdLog::Detailed("Banner destroyed");
}

void AdmobBanner::ChangeBannerState(bool state) {
  if (!state || !AdManager::AdsEnabled()) {
    DestroyBanner();
  } else if (!banner) {
    RequestBanner();
  }
}

void AdmobBanner::RequestBanner() {
  if (!android || !bannersEnabled) return;
  if (!IsRunning()) return AdLog::DetailedError("Trying to load admob banner but its component is disabled!");
  if (bannerID.empty()) return AdLog::DetailedError("Trying to load admob banner but the id is not set!");
  AdLog::Detailed("Requesting Admob banner...");
  DestroyBanner();

  const auto size = adSize == BannerType::Small ? BannerView::Size::Standard : BannerView::Size::FullWidth;
  banner = std::make_unique<BannerView>(bannerID, size, NetworkPosition());
  banner->Load(AdmobMediator::kTargetedRequest);
  banner->onLoaded.Add(this, &AdmobBanner::OnBannerLoaded);
  banner->onFailedToLoad.Add(this, &AdmobBanner::OnBannerFailed);
  banner->Load({});
}

void AdmobBanner::OnBannerLoaded() {
  if (!bannersEnabled) return DestroyBanner();
  AdLog::Detailed("Showing Admob banner...");
  banner->Show();
}

// Both loads of a view fail, and one retry is enough for the two.
void AdmobBanner::OnBannerFailed(const std::string& error) {
  AdLog::DetailedError("Admob banner failed to load: {}", error);
  if (!bannersEnabled || std::exchange(retryWaits, true)) return;
  AdManager::Instance->QueueRetry(this, [this] {
    retryWaits = false;
    RequestBanner();
  });
}

}  // namespace Brenwick::AdManagement
