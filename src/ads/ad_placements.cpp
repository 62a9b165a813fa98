/*
 * Ties ads to screens. One component shifts a banner while it is enabled, another turns ads on,
 * and a third checks every frame whether the garage may offer a video. The last two go through the
 * manager's static functions first, which cope with there being no manager.
 */
#include "ads/ad_placements.h"

#include "ads/ad_manager.h"
#include "engine/content/schema.h"
#include "engine/ui/button.h"
#include "shell/paint_shop/customization_manager.h"

ENGINE_COMPONENT(CustomizationBannerPlacement);
ENGINE_COMPONENT(EnableAds);
ENGINE_COMPONENT(GarageVideo);

void CustomizationBannerPlacement::Describe(engine::Schema<CustomizationBannerPlacement>& schema) {
  schema.Optional("banner", &CustomizationBannerPlacement::banner)
      .Field("activePosition", &CustomizationBannerPlacement::activePosition);
}

void CustomizationBannerPlacement::OnEnable() {
  if (!banner) return;
  // Saved before the move; the other way round OnDisable would restore the active position.
  defaultPosition = banner->Position();
  banner->SetPosition(activePosition);
}

void CustomizationBannerPlacement::OnDisable() {
  if (banner) banner->SetPosition(defaultPosition);
}

void EnableAds::OnFirstFrame() {
  if (!std::exchange(isInitialized, true)) AdManager::SetAdsEnabled(true);
}

void GarageVideo::Describe(engine::Schema<GarageVideo>& schema) {
  schema.Field("videoButton", &GarageVideo::videoButton).Field("referenceScreen", &GarageVideo::referenceScreen);
}

void GarageVideo::OnFrame() {
  const bool inGarage = referenceScreen->IsActiveInTree() && !CustomizationManager::IsOpen();
  // AdsEnabled is true only with a manager present, so it must stand before the use of Instance.
  videoButton->SetActive(inGarage && AdManager::AdsEnabled() && AdManager::Instance->CanShowRewarded());
}

void video_btn_popup_obj::init(engine::Object& parent, engine::Button& button, bool, std::string_view) {
  button.onClick.Add(parent.Add<video_btn_popup_obj>().OrNull(), [] { engine::Log::Info("show video from popup"); });
}
