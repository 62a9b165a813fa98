#pragma once

#include <map>

#include "ads/ad_log.h"
#include "ads/ad_records.h"
#include "ads/mediator.h"
#include "engine/core/date.h"
#include "engine/scene/component.h"

namespace Brenwick::AdManagement {

class AdmobBanner;

// Fetches the mediation configuration, decides when an ad may show and from which network, pauses the game under it
// and pays video rewards. It lives as long as the app.
class AdManager : public engine::Component {
 public:
  using Indices = std::vector<int>;

  static inline engine::Ref<AdManager> Instance;

  static void Describe(engine::Schema<AdManager>& schema);

  static bool AdsEnabled() { return Instance && Instance->adsEnabled; }
  static void SetAdsEnabled(bool enabled);
  static bool AdsReady() { return AdsEnabled() && Instance->mediationData; }
  // CanShowRewarded, for a screen that may be shown with no manager.
  static bool VideoReady() { return Instance && Instance->CanShowRewarded(); }

  bool CanShowInterstitial() const { return Allows(AdKind::Interstitial) && !interstitials.empty(); }
  void ShowInterstitial();
  bool CanShowRewarded() const { return Allows(AdKind::Rewarded) && !rewardedAds.empty(); }
  void ShowRewarded();
  // What a screen does to offer a video: drops every earlier screen's reward and close handlers, and shows it.
  // Each handler runs once at most, and not after `owner` is gone. The close may come before the reward.
  void ShowRewarded(const engine::Referent* owner, std::function<void(int amount)> onReward,
                    std::function<void()> onClosed = {});
  void ResetInterstitialTime();

  bool IsShowingAd() const { return isShowingAd; }
  bool IsShowingShroud() const { return shroud && shroud->IsActive(); }
  // None until a reply has been accepted.
  const std::optional<Common::MediationData>& MediationData() const { return mediationData; }
  int MediationAppVersion() const { return mediationData ? mediationData->app_version : 0; }

  engine::Event<int> OnRewardEarnedEvent;
  engine::Event<> OnRewardedClosedEvent;
  // No network reports a cancelled video.
  engine::Event<> OnRewardedCancelledEvent;
  engine::Event<> OnAdsEnabled, OnAdsDisabled, OnAdsReady;

  // One particular unit or location in place of a provider's default. Indices are into the authored extra lists;
  // a search gives the first that can show, or -1.
  bool CanShowAdmobInterstitial(const std::string& id) const;
  void ShowAdmobInterstitial(const std::string& id);
  bool CanShowExtraAdmobInterstitial(int index) const;
  void ShowExtraAdmobInterstitial(int index);
  int FindExtraAdmobInterstitial(const Indices& indices) const;
  bool CanShowAdmobRewarded(const std::string& id) const;
  void ShowAdmobRewarded(const std::string& id);
  bool CanShowExtraAdmobRewarded(int index) const;
  void ShowExtraAdmobRewarded(int index);
  int FindExtraAdmobRewarded(const Indices& indices) const;
  bool CanShowChartboostInterstitial(const std::string& location) const;
  void ShowChartboostInterstitial(const std::string& location);
  bool CanShowExtraChartboostInterstitial(int index) const;
  void ShowExtraChartboostInterstitial(int index);
  int FindExtraChartboostInterstitial(const Indices& indices) const;
  bool CanShowChartboostRewarded(const std::string& location) const;
  void ShowChartboosRewarded(const std::string& location);
  bool CanShowExtraChartboostRewarded(int index) const;
  void ShowExtraChartboostRewarded(int index);
  int FindExtraChartboostRewarded(const Indices& indices) const;

  // For the adapters.
  bool IsValidMediator(const Mediator* mediator) const;
  void OnInterstitialLoaded(Mediator* mediator);
  void OnRewardedLoaded(Mediator* mediator);
  void EarnReward(Mediator* mediator, int amount);
  void OnAdShowing(Mediator* mediator);
  void OnAdClosing(Mediator* mediator, bool isRewarded);
  // Runs `retry` after 10 s of real time, unless `owner` is gone by then.
  void QueueRetry(const engine::Referent* owner, std::function<void()> retry);

  // For the banners.
  void RegisterBanner(AdmobBanner* banner);
  void UnregisterBanner(AdmobBanner* banner);

 private:
  using ReadyMap = std::map<std::string, Mediator*>;
  struct Reward {
    engine::Ref<Mediator> mediator;
    int amount;
  };
  struct Reply {
    int status;
    std::string body;
  };

  void OnCreate() override;
  void OnFrame() override;
  void OnFocus(bool focused) override;
  void OnSceneLoaded(const std::string& scene);
  void InitializeInstance();

  bool ShouldUpdateMediationInfo() const;
  void GetMediationInfo();
  static std::string CreateURL(std::string_view base, std::string_view path);
  engine::Routine Fetch(std::string url);
  void OnMediationInfoRecieved(int status, const std::string& body);
  void CreateMediators();

  bool Allows(AdKind kind) const;
  ReadyMap& Ready(AdKind kind) { return kind == AdKind::Rewarded ? rewardedAds : interstitials; }
  Mediator* FindMediator(const std::string& provider) const;
  void ShowFirstReady(AdKind kind, const std::vector<std::string>& waterfall, std::string_view kindName);
  void Show(Mediator& mediator, AdKind kind, const std::string& place);
  bool CanShowAt(const std::string& provider, AdKind kind, const std::string& place) const;
  void ShowAt(const std::string& provider, AdKind kind, const std::string& place);

  void ReleasePause();
  void UpdateShroud();
  void PayRewards();

  bool adsEnabled = true;
  bool updateOnAppFocus = true;
  bool updateOnLevelLoad = true;
  LoggingMode logging = LoggingMode::Basic;
  std::string serverURL;
  std::string version = "1";
  std::string androidKey, androidSecret;
  bool pauseWhenShowingAd = true;
  bool muteWhenShowingAd = true;
  bool rewardedResetsInterstitial = true;
  bool overrideInstallInterstitialTime = true;
  float installInterstitialOverrideTime = 300;
  bool overrideFirstInterstitialTime = true;
  float firstInterstitialOverrideTime = 180;
  engine::Ref<engine::Object> shroud;
  Common::AdmobData admob;
  Common::ChartboostData chartboost;

  engine::RoutineHandle mediationInfoRoutine;
  std::optional<Common::MediationData> mediationData;
  engine::Date lastMediationUpdate{1900, 1, 1};
  // Arrived under an ad, whose adapter must live to report the close and the reward.
  std::optional<Reply> heldReply;

  std::vector<std::unique_ptr<Mediator>> mediators;
  ReadyMap interstitials, rewardedAds;
  engine::Ref<Mediator> lastShownInterstitial, lastShownRewarded;
  std::vector<engine::Ref<AdmobBanner>> banners;
  std::vector<engine::Routine> queuedRoutines;
  std::vector<Reward> rewards;
  float interstitialTimeLeft = 0;
  float shroudActiveTime = 0;

  // A reward clears `isShowingAd` too; `adIsOpen` lasts until the close.
  bool isShowingAd = false;
  bool adIsOpen = false;
  bool handleUnpause = false;
  // Only a pause that an ad took is released after it.
  bool tookPause = false;
  bool tookMute = false;
};

}  // namespace Brenwick::AdManagement

using Brenwick::AdManagement::AdManager;
