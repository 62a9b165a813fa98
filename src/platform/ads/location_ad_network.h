#pragma once

#include <set>

#include "engine/core/event.h"
#include "platform/ads/ad_stage.h"

namespace platform {

// An ad network that caches ads at named locations, and reports on all of them through one set of events. Simulated.
class LocationAdNetwork : public engine::Referent {
 public:
  using Location = std::string;

  static inline const Location kDefaultLocation = "Default";

  static LocationAdNetwork& Get();

  void Cache(AdKind kind, const Location& location);
  bool Has(AdKind kind, const Location& location) const { return cached.contains({kind, location}); }
  void Show(AdKind kind, const Location& location);

  engine::Event<AdKind, const Location&> onCached;
  // With the error's name.
  engine::Event<AdKind, const Location&, const std::string&> onFailedToLoad;
  engine::Event<const Location&, int> onVideoCompleted;
  engine::Event<AdKind, const Location&> onClosed;
  // In place of onClosed, for a video that ends without having played.
  engine::Event<const Location&> onVideoDismissed;

 private:
  std::set<std::pair<AdKind, Location>> cached;
};

}  // namespace platform
