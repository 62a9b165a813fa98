/*
 * Declares the banner component: its design settings, the view it owns, and a static switch with
 * an event that all banners share. The static members live on across scenes; the rest belongs to
 * one component.
 */
#pragma once

#include <set>

#include "engine/scene/component.h"
#include "platform/ads/unit_ad_network.h"

namespace Brenwick::AdManagement {

// One banner ad. Once disabled it never loads again.
class AdmobBanner : public engine::Component {
 public:
  enum class BannerType { Small, Smart };
  using BannerPosition = platform::BannerView::Position;

  static inline engine::Event<bool> OnBannerStateChanged;

  static void Describe(engine::Schema<AdmobBanner>& schema);
  // The switch for all banners.
  static bool BannersEnabled() { return bannersEnabled; }
  static void SetBannersEnabled(bool enabled);

  BannerPosition Position() const { return adPosition; }
  void SetPosition(BannerPosition position);
  bool IsPersistent() const { return dontDestroyOnLoad; }

  void Initialize(const std::string& id);
  void DestroyBanner();
  void ChangeBannerState(bool state);

 private:
  void OnFirstFrame() override;
  void OnDisable() override;

  BannerPosition NetworkPosition() const;
  void RequestBanner();
  void OnBannerLoaded();
  void OnBannerFailed(const std::string& error);

  static inline bool bannersEnabled = true;
  // Object names of the banners kept across scenes. When a scene brings another banner of such a
  // name, OnFirstFrame destroys its object.
  static inline std::set<std::string> singletonBanners;

  BannerType adSize = BannerType::Smart;
  BannerPosition adPosition = BannerPosition::Top;
  bool dontDestroyOnLoad = false;
  bool ios = true;
  bool android = true;

  std::unique_ptr<platform::BannerView> banner;
  std::string bannerID;
  // Set while a retry is queued, and cleared just before it requests.
  bool retryWaits = false;
};

}  // namespace Brenwick::AdManagement

using Brenwick::AdManagement::AdmobBanner;
