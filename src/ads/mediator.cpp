/*
 * Holds what the network adapters have in common: the first round of requests, the refill after an
 * ad, the retry after a failure and the reports to AdManager. An adapter calls Start once its
 * network is usable, and the work comes back to it through its own Request and DefaultPlace.
 * Reports and retries need a live AdManager::Instance.
 */
#include "ads/mediator.h"

#include "ads/ad_manager.h"

namespace Brenwick::AdManagement {

std::string_view KindName(AdKind kind) { return kind == AdKind::Rewarded ? "rewarded" : "interstitial"; }

void Mediator::Start(std::string_view name, const Places& extraInterstitials, const Places& extraRewardeds,
                     bool interstitialEnabled, bool rewardedEnabled) {
  // The flags come first, because requestAll looks them up through IsEnabled.
  Initialized = true;
  InterstitialEnabled = interstitialEnabled;
  RewardedEnabled = rewardedEnabled;

  const auto requestAll = [&](AdKind kind, std::string_view kindName, const Places& extras) {
    if (!IsEnabled(kind)) return;
    Request(kind, DefaultPlace(kind));
    for (const std::string& extra : extras) {
      // With the default "a" and the extras "a" and "b", the requests are "a" and "b", and the log
      // gets one error; "a" is not asked for twice.
      if (extra != DefaultPlace(kind)) {
        Request(kind, extra);
      } else {
        engine::Log::Error("{}: {} id {} can not be used as extra id because it matches the default id!", name,
                           kindName, extra);
      }
    }
  };
  requestAll(AdKind::Interstitial, "Interstitial", extraInterstitials);
  requestAll(AdKind::Rewarded, "Rewarded", extraRewardeds);
}

void Mediator::RequestNext(AdKind kind, const std::string& place) {
  if (IsEnabled(kind)) Request(kind, place);
}

void Mediator::Retry(AdKind kind, const std::string& place) {
  // A failure from an adapter that the manager no longer counts as valid queues nothing.
  if (AdManager::Instance->IsValidMediator(this)) {
    AdManager::Instance->QueueRetry(this, [=, this] { Request(kind, place); });
  }
}

void Mediator::InterstitialReady() { AdManager::Instance->OnInterstitialLoaded(this); }
void Mediator::RewardedReady() { AdManager::Instance->OnRewardedLoaded(this); }
void Mediator::RewardEarned(int amount) { AdManager::Instance->EarnReward(this, amount); }
void Mediator::BeforeAdOpened() { AdManager::Instance->OnAdShowing(this); }
void Mediator::AfterAdClosed(bool isRewarded) { AdManager::Instance->OnAdClosing(this, isRewarded); }

}  // namespace Brenwick::AdManagement
