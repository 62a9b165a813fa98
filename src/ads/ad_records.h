/*
 * Holds the two sources of ad settings: the server's reply, mapped from JSON through Fields, and
 * the authored ids and locations per platform, mapped through Describe. The manager joins them
 * when it builds the adapters, taking AdMob's default units from the reply and the extra ones from
 * the authored data. Chartboost gets its extra locations and its reward from the authored side.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/storage/record.h"

namespace engine {
// Declared here so that the Describe signatures compile without the schema header, which the
// implementation includes.
template <class>
class Schema;
}

namespace Brenwick::AdManagement::Common {

// The mediation server's reply. Only `admob`, the timer, the two waterfalls and `app_version` are used.
struct MediationData {
  struct Chartboost {
    engine::FieldList Fields() { return {{"app_id", app_id}, {"app_signature", app_signature}}; }
    std::string app_id, app_signature;
  };
  struct Applovin {
    engine::FieldList Fields() {
      return {{"app_bundle_id_or_package_name", app_bundle_id_or_package_name}, {"sdk_key", sdk_key}};
    }
    std::string app_bundle_id_or_package_name, sdk_key;
  };
  // The two unit ids go to the AdMob adapter as its defaults, while smart_banner goes to the
  // banners.
  struct Admob {
    engine::FieldList Fields() {
      return {{"interstitial_ad_unit_id", interstitial_ad_unit_id},
              {"rewarded_video_ad_unit_id", rewarded_video_ad_unit_id},
              {"smart_banner", smart_banner}};
    }
    std::string interstitial_ad_unit_id, rewarded_video_ad_unit_id, smart_banner;
  };
  struct Vungle {
    engine::FieldList Fields() {
      return {{"app_id", app_id},
              {"interstitial_placement_id", interstitial_placement_id},
              {"rewarded_placement_id", rewarded_placement_id}};
    }
    std::string app_id, interstitial_placement_id, rewarded_placement_id;
  };
  struct AdColony {
    engine::FieldList Fields() {
      return {{"app_id", app_id},
              {"interstitial_video_zone_id", interstitial_video_zone_id},
              {"rewarded_video_zone_id", rewarded_video_zone_id}};
    }
    std::string app_id, interstitial_video_zone_id, rewarded_video_zone_id;
  };

  // Pairs each JSON key with its member; a new member has to be added here too, or the reply
  // cannot fill it.
  engine::FieldList Fields() {
    return {{"version", version},
            {"chartboost", chartboost},
            {"applovin", applovin},
            {"admob", admob},
            {"vungle", vungle},
            {"adcolony", adcolony},
            {"interstitial_timer", interstitial_timer},
            {"interstitial", interstitial},
            {"rewarded", rewarded},
            {"app_version", app_version}};
  }

  std::string version;
  Chartboost chartboost;
  Applovin applovin;
  Admob admob;
  Vungle vungle;
  AdColony adcolony;
  // In seconds, as the manager counts it down by real frame time. Zero lets an interstitial show
  // without a wait when no override applies.
  int interstitial_timer = 0;
  // Provider names, the preferred one first.
  std::vector<std::string> interstitial, rewarded;
  int app_version = 0;
};

struct AdmobData {
  struct PlatformData {
    static void Describe(engine::Schema<PlatformData>& schema);

    std::string appID;
    std::vector<std::string> extraInterstitialIDs, extraRewardedIDs;
  };

  static void Describe(engine::Schema<AdmobData>& schema);
  const PlatformData& CurrentPlatform() const { return android; }

  PlatformData android, ios;
};

struct ChartboostData {
  struct PlatformData {
    static void Describe(engine::Schema<PlatformData>& schema);

    std::string appID, appSignature;
    std::vector<std::string> extraInterstitialLocations, extraRewardedLocations;
  };

  static void Describe(engine::Schema<ChartboostData>& schema);
  // The adapter gets its extra locations from here and the manager's index lookups read the same
  // lists, so both must use the same platform.
  const PlatformData& CurrentPlatform() const { return android; }

  // Paid for every completed video, whatever the network reports.
  int reward = 1500;
  PlatformData android, ios, amazon;
};

}  // namespace Brenwick::AdManagement::Common
