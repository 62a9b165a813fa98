/*
 * Keeps a set of cached ads by kind and location, and turns each Cache or Show into events raised
 * in a later frame through AdStage.
 */
#include "platform/ads/location_ad_network.h"

namespace platform {

LocationAdNetwork& LocationAdNetwork::Get() {
  static LocationAdNetwork network;
  return network;
}

void LocationAdNetwork::Cache(AdKind kind, const Location& location) {
  AdStage::Later(this, [=, this] {
    if (AdStage::CurrentFaults().failToLoad) {
      onFailedToLoad.Raise(kind, location, "NoAdFound");
    } else {
      cached.insert({kind, location});
      onCached.Raise(kind, location);
    }
  });
}

void LocationAdNetwork::Show(AdKind kind, const Location& location) {
  const auto close = [=, this] { onClosed.Raise(kind, location); };
  // Erasing uses up the cached ad, so each Cache pays for one Show at most, even when failToShow
  // then stops it.
  if (cached.erase({kind, location}) && !AdStage::CurrentFaults().failToShow) {
    AdStage::Present(
        kind, this, [=, this] { onVideoCompleted.Raise(location, AdStage::kReward); }, close);
  } else if (kind == AdKind::Rewarded) {
    AdStage::Later(this, [=, this] { onVideoDismissed.Raise(location); });
  } else {
    AdStage::Later(this, close);
  }
}

}  // namespace platform
