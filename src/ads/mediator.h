#pragma once

#include <functional>
#include <span>

#include "engine/core/ref.h"
#include "platform/ads/ad_stage.h"

namespace Brenwick::AdManagement {

using platform::AdKind;

// "interstitial" or "rewarded", for log lines.
std::string_view KindName(AdKind kind);

// One ad network as the manager sees it. A place is whatever the network addresses ads by: a unit id or a location.
class Mediator : public engine::Referent {
 public:
  virtual std::string Provider() const = 0;
  virtual std::string DefaultPlace(AdKind kind) const = 0;
  virtual bool CanShow(AdKind kind, const std::string& place) const = 0;
  virtual void Show(AdKind kind, const std::string& place) = 0;
  virtual void Update() {}

  bool CanShowInterstitial() const { return CanShow(AdKind::Interstitial, DefaultPlace(AdKind::Interstitial)); }
  bool CanShowRewarded() const { return CanShow(AdKind::Rewarded, DefaultPlace(AdKind::Rewarded)); }
  void ShowInterstitial() { Show(AdKind::Interstitial, DefaultPlace(AdKind::Interstitial)); }
  void ShowRewarded() { Show(AdKind::Rewarded, DefaultPlace(AdKind::Rewarded)); }
  bool IsDefaultAd(const std::string& place) const {
    return place == DefaultPlace(AdKind::Interstitial) || place == DefaultPlace(AdKind::Rewarded);
  }

  bool Initialized = false;
  // Whether the mediation reply lists this provider for that kind.
  bool InterstitialEnabled = false;
  bool RewardedEnabled = false;

 protected:
  using Places = std::vector<std::string>;

  virtual void Request(AdKind kind, const std::string& place) = 0;

  // Asks for the first ads of each enabled kind. `name` is the adapter's, for the log.
  void Start(std::string_view name, const Places& extraInterstitials, const Places& extraRewardeds,
             bool interstitialEnabled, bool rewardedEnabled);
  bool IsEnabled(AdKind kind) const { return kind == AdKind::Rewarded ? RewardedEnabled : InterstitialEnabled; }
  void RequestNext(AdKind kind, const std::string& place);
  // Asks again after a while, if the manager still has this adapter then.
  void Retry(AdKind kind, const std::string& place);

  // Reports to the manager.
  void InterstitialReady();
  void RewardedReady();
  void Ready(AdKind kind) { kind == AdKind::Rewarded ? RewardedReady() : InterstitialReady(); }
  void RewardEarned(int amount);
  void BeforeAdOpened();
  void AfterAdClosed(bool isRewarded);
};

}  // namespace Brenwick::AdManagement
