/*
 * Declares the adapter for ads addressed by unit id: it keeps the loaded ads itself and answers
 * the Mediator interface from that store.
 */
#pragma once

#include <map>

#include "ads/mediator.h"
#include "platform/ads/unit_ad_network.h"

namespace Brenwick::AdManagement {

class AdmobMediator : public Mediator {
 public:
  static inline const std::string kProvider = "admob";
  // AdmobBanner sends it too, with the first of its two loads.
  static inline const platform::AdRequest kTargetedRequest{"racing"};

  void Initialize(const std::string& appID, std::string interstitialID, Places extraInterstitialIDs,
                  std::string rewardedID, Places extraRewardedIDs, bool interstitialEnabled, bool rewardedEnabled);

  std::string Provider() const override { return kProvider; }
  std::string DefaultPlace(AdKind kind) const override {
    return kind == AdKind::Rewarded ? defaultRewardedID : defaultInterstitialID;
  }
  bool CanShow(AdKind kind, const std::string& id) const override;
  void Show(AdKind kind, const std::string& id) override;

 private:
  void Request(AdKind kind, const std::string& id) override;
  void Keep(AdKind kind, const std::string& id, std::unique_ptr<platform::LoadedAd> ad);

  std::string defaultInterstitialID, defaultRewardedID;
  // Owns the ads. The kind is part of the key, so one id used for both kinds has two entries.
  std::map<std::pair<AdKind, std::string>, std::unique_ptr<platform::LoadedAd>> ads;
};

}  // namespace Brenwick::AdManagement
