/*
 * Declares the adapter for ads addressed by location. The private handlers take the network's
 * events and turn them into the base class's reports and requests.
 */
#pragma once

#include "ads/mediator.h"

namespace Brenwick::AdManagement {

class ChartboostMediator : public Mediator {
 public:
  static inline const std::string kProvider = "chartboost";

  explicit ChartboostMediator(int reward) : reward(reward) {}

  void Initialize(const Places& extraInterstitialNames, const Places& extraRewardedNames, bool interstitialEnabled,
                  bool rewardedEnabled);

  std::string Provider() const override { return kProvider; }
  std::string DefaultPlace(AdKind) const override;
  bool CanShow(AdKind kind, const std::string& location) const override;
  void Show(AdKind kind, const std::string& location) override;

 private:
  void Request(AdKind kind, const std::string& location) override;

  void OnCached(AdKind kind, const std::string& location);
  void OnFailedToLoad(AdKind kind, const std::string& location, const std::string& error);
  void OnVideoCompleted(const std::string& location, int networkReward);
  void OnClosed(AdKind kind, const std::string& location);
  // Ends a rewarded video the same way as a close, so the location is requested again here too.
  void OnVideoDismissed(const std::string& location) { OnClosed(AdKind::Rewarded, location); }

  // Paid for each completed video; set once, by the constructor.
  int reward;
};

}  // namespace Brenwick::AdManagement
