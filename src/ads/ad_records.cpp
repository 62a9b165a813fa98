/*
 * Lists the names under which the authored ad settings fill the AdMob and Chartboost structs, with
 * the per-platform structs described on their own and nested by the outer ones.
 */
#include "ads/ad_records.h"

#include "engine/content/schema.h"

namespace Brenwick::AdManagement::Common {

void AdmobData::PlatformData::Describe(engine::Schema<PlatformData>& schema) {
  schema.Optional("appID", &PlatformData::appID)
      .Optional("extraInterstitialIDs", &PlatformData::extraInterstitialIDs)
      .Optional("extraRewardedIDs", &PlatformData::extraRewardedIDs);
}

// The names are strings apart from the members, so renaming a member leaves its key as it is.
void AdmobData::Describe(engine::Schema<AdmobData>& schema) {
  schema.Optional("android", &AdmobData::android).Optional("ios", &AdmobData::ios);
}

void ChartboostData::PlatformData::Describe(engine::Schema<PlatformData>& schema) {
  schema.Optional("appID", &PlatformData::appID)
      .Optional("appSignature", &PlatformData::appSignature)
      .Optional("extraInterstitialLocations", &PlatformData::extraInterstitialLocations)
      .Optional("extraRewardedLocations", &PlatformData::extraRewardedLocations);
}

// The reward sits beside the platforms, so one amount serves all of them.
void ChartboostData::Describe(engine::Schema<ChartboostData>& schema) {
  schema.Optional("reward", &ChartboostData::reward)
      .Optional("android", &ChartboostData::android)
      .Optional("ios", &ChartboostData::ios)
      .Optional("amazon", &ChartboostData::amazon);
}

}  // namespace Brenwick::AdManagement::Common
