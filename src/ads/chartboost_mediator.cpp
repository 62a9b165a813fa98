/*
 * Passes the Mediator calls on to one shared LocationAdNetwork, which holds the ads itself;
 * nothing about them is stored here. Initialize hooks up the network's events and requests the
 * first ads. From there on the events drive the work: a cached ad is reported as ready, a failed
 * load is retried, a completed video pays the reward, and a closed ad is reported and its location
 * requested again.
 */
#include "ads/chartboost_mediator.h"

#include "ads/ad_log.h"
#include "platform/ads/location_ad_network.h"

namespace Brenwick::AdManagement {

using platform::LocationAdNetwork;

void ChartboostMediator::Initialize(const Places& extraInterstitialNames, const Places& extraRewardedNames,
                                    bool interstitialEnabled, bool rewardedEnabled) {
  AdLog::Detailed("Initializing Chartboost...");
  LocationAdNetwork& network = LocationAdNetwork::Get();
  // The listeners go on before Start, which already sends the first requests; an answer that came
  // sooner would reach nobody.
  network.onCached.Add(this, &ChartboostMediator::OnCached);
  network.onFailedToLoad.Add(this, &ChartboostMediator::OnFailedToLoad);
  network.onVideoCompleted.Add(this, &ChartboostMediator::OnVideoCompleted);
  network.onClosed.Add(this, &ChartboostMediator::OnClosed);
  network.onVideoDismissed.Add(this, &ChartboostMediator::OnVideoDismissed);
  Start("ChartboostMediator", extraInterstitialNames, extraRewardedNames, interstitialEnabled, rewardedEnabled);
}

// Both kinds share one default location, so Start refuses this name as an extra for either kind.
std::string ChartboostMediator::DefaultPlace(AdKind) const { return LocationAdNetwork::kDefaultLocation; }

bool ChartboostMediator::CanShow(AdKind kind, const std::string& location) const {
  return LocationAdNetwork::Get().Has(kind, location);
}

void ChartboostMediator::Show(AdKind kind, const std::string& location) {
  if (!CanShow(kind, location)) {
    return AdLog::DetailedError("Trying to show Chartboost {}, but it's not loaded! ({})", KindName(kind), location);
  }
  AdLog::Detailed("Showing Chartboost {}... ({})", KindName(kind), location);
  BeforeAdOpened();
  LocationAdNetwork::Get().Show(kind, location);
}

void ChartboostMediator::Request(AdKind kind, const std::string& location) {
  AdLog::Detailed("Requesting Chartboost {}... ({})", KindName(kind), location);
  LocationAdNetwork::Get().Cache(kind, location);
}

void ChartboostMediator::OnCached(AdKind kind, const std::string& location) {
  AdLog::Detailed("Chartboost {} has been loaded. ({})", KindName(kind), location);
  Ready(kind);
}

void ChartboostMediator::OnFailedToLoad(AdKind kind, const std::string& location, const std::string& error) {
  AdLog::DetailedError("Chartboost {} failed to load ({}): {}", KindName(kind), location, error);
  Retry(kind, location);
}

void ChartboostMediator::OnVideoCompleted(const std::string& location, int) {
  // The amount the network sends is ignored: with a reward of 50, a completed video pays 50
  // whether the network says 1 or 100.
  AdLog::Detailed("Chartboost reward earned: {0} ({1})", reward, location);
  RewardEarned(reward);
}

void ChartboostMediator::OnClosed(AdKind kind, const std::string& location) {
  AfterAdClosed(kind == AdKind::Rewarded);
  RequestNext(kind, location);
}

}  // namespace Brenwick::AdManagement
