/*
 * Runs full-screen ads that are addressed by unit id. Initialize brings the network up and then
 * calls Start, which leads to Request for the wanted ids. A loaded ad goes to Keep, which stores
 * it in `ads`, where CanShow and Show find it. When an ad closes or fails to show, the manager is
 * told and the same id is requested again, as long as its kind is enabled.
 */
#include "ads/admob_mediator.h"

#include "ads/ad_log.h"
#include "engine/core/maths.h"

namespace Brenwick::AdManagement {

void AdmobMediator::Initialize(const std::string& appID, std::string interstitialID, Places extraInterstitialIDs,
                               std::string rewardedID, Places extraRewardedIDs, bool interstitialEnabled,
                               bool rewardedEnabled) {
  if (appID.empty()) return AdLog::DetailedError("Trying to initialize Admob but the appID is not set!");
  AdLog::Detailed("Initializing Admob...");
  // Both defaults have to be in place before the callback runs, since Start reads them through
  // DefaultPlace.
  defaultInterstitialID = std::move(interstitialID);
  defaultRewardedID = std::move(rewardedID);
  platform::UnitAdNetwork::Initialize(this, [=, this] {
    Start("AdmobMediator", extraInterstitialIDs, extraRewardedIDs, interstitialEnabled, rewardedEnabled);
  });
}

bool AdmobMediator::CanShow(AdKind kind, const std::string& id) const {
  const auto entry = ads.find({kind, id});
  return entry != ads.end() && entry->second->CanShow();
}

void AdmobMediator::Show(AdKind kind, const std::string& id) {
  if (!CanShow(kind, id)) return AdLog::DetailedError("Trying to show Admob {}, but it's not loaded!", KindName(kind));
  AdLog::Detailed("Showing Admob {}...", KindName(kind));
  BeforeAdOpened();
  // Holding a Ref and testing it drops a reward that comes after the mediator is gone. Fractions
  // are cut off: 2.9 pays 2.
  ads.at({kind, id})->Show([self = engine::Ref(this), id](double amount) {
    AdLog::Detailed("Admob reward earned: {0} ({1})", amount, id);
    if (self) self->RewardEarned(engine::TruncateToInt(amount));
  });
}

void AdmobMediator::Request(AdKind kind, const std::string& id) {
  if (id.empty()) return AdLog::DetailedError("Trying to load Admob {}, but the id is not set!", KindName(kind));
  AdLog::Detailed("Requesting Admob {}... ({})", KindName(kind), id);
  // CanShow is false for this place from here until Keep stores the new ad.
  ads.erase({kind, id});
  platform::UnitAdNetwork::Load(kind, id, kTargetedRequest, this, [=, this](auto ad, const std::string& error) {
    if (ad) return Keep(kind, id, std::move(ad));
    engine::Log::Error("Admob {} failed to load: {} ({})", KindName(kind), error, id);
    if (IsEnabled(kind)) Retry(kind, id);
  });
}

void AdmobMediator::Keep(AdKind kind, const std::string& id, std::unique_ptr<platform::LoadedAd> ad) {
  engine::Log::Info("Admob {} has been loaded: ({})", KindName(kind), id);
  const auto closed = [=, this] {
    AfterAdClosed(kind == AdKind::Rewarded);
    RequestNext(kind, id);
  };
  ad->onClosed.Add(closed);
  ad->onFailedToShow.Add([=](const std::string& error) {
    AdLog::Detailed("Admob {} failed to show: {} ({})", KindName(kind), error, id);
    closed();
  });
  ads[{kind, id}] = std::move(ad);
  // Only the default place is reported; an extra one just becomes showable through CanShow.
  if (id == DefaultPlace(kind)) Ready(kind);
}

}  // namespace Brenwick::AdManagement
