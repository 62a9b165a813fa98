#pragma once

#include "ads/admob_banner.h"

namespace engine {
class Button;
}

// Moves a banner out of the way while its panel shows.
class CustomizationBannerPlacement : public engine::Component {
 public:
  static void Describe(engine::Schema<CustomizationBannerPlacement>& schema);

 private:
  void OnEnable() override;
  void OnDisable() override;

  engine::Ref<AdmobBanner> banner;
  AdmobBanner::BannerPosition activePosition{};
  AdmobBanner::BannerPosition defaultPosition{};
};

// Switches ads on, once in a run of the app.
class EnableAds : public engine::Component {
  void OnFirstFrame() override;

  static inline bool isInitialized = false;
};

// Shows the garage's video button while a video could play.
class GarageVideo : public engine::Component {
 public:
  static void Describe(engine::Schema<GarageVideo>& schema);

 private:
  void OnFrame() override;

  engine::Ref<engine::Object> videoButton, referenceScreen;
};

// Logs the presses of a popup's video button; it shows no ad.
class video_btn_popup_obj : public engine::Component {
 public:
  static void init(engine::Object& parent, engine::Button& button, bool is_reward, std::string_view analytics_label);
};
