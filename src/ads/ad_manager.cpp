/*
 * Runs the ads from configuration to payout. A fetched reply rebuilds the adapters, sets the
 * interstitial countdown and initializes the banners; the adapters then report loaded ads into two
 * ready maps, from which a show call picks by the server's order. Adapter callbacks mark an ad as
 * open or closed and queue its reward, while OnFrame releases the pause, pays the rewards and
 * accepts a reply held back under an ad. That order matters, because a new reply destroys the
 * adapters that the maps point to.
 */
#include "ads/ad_manager.h"

#include "ads/admob_banner.h"
#include "ads/admob_mediator.h"
#include "ads/chartboost_mediator.h"
#include "engine/audio/audio.h"
#include "engine/content/schema.h"
#include "engine/net/http.h"
#include "engine/scene/scenes.h"
#include "engine/storage/json.h"
#include "engine/storage/prefs.h"
#include "platform/servers.h"

namespace Brenwick::AdManagement {

using engine::Format;
using engine::Prefs;
using engine::Ref;
using engine::Time;

ENGINE_COMPONENT(AdManager);

namespace {

constexpr double kMinutesBetweenFetches = 45;
constexpr float kRetrySeconds = 10;
constexpr float kLongestShroud = 10;
constexpr std::string_view kFirstInstallKey = "AdManagerFirstInstall";

std::string_view FlagText(bool flag) { return flag ? "True" : "False"; }

engine::Routine RetryLater(Ref<const engine::Referent> owner, std::function<void()> retry) {
  co_await engine::RealSeconds(kRetrySeconds);
  if (owner) retry();
}

}  // namespace

void AdManager::Describe(engine::Schema<AdManager>& schema) {
  schema.Optional("adsEnabled", &AdManager::adsEnabled)
      .Optional("updateOnAppFocus", &AdManager::updateOnAppFocus)
      .Optional("updateOnLevelLoad", &AdManager::updateOnLevelLoad)
      .Optional("logging", &AdManager::logging)
      .Optional("serverURL", &AdManager::serverURL)
      .Optional("version", &AdManager::version)
      .Optional("androidKey", &AdManager::androidKey)
      .Optional("androidSecret", &AdManager::androidSecret)
      .Optional("pauseWhenShowingAd", &AdManager::pauseWhenShowingAd)
      .Optional("muteWhenShowingAd", &AdManager::muteWhenShowingAd)
      .Optional("rewardedResetsInterstitial", &AdManager::rewardedResetsInterstitial)
      .Optional("overrideInstallInterstitialTime", &AdManager::overrideInstallInterstitialTime)
      .Optional("installInterstitialOverrideTime", &AdManager::installInterstitialOverrideTime)
      .Optional("overrideFirstInterstitialTime", &AdManager::overrideFirstInterstitialTime)
      .Optional("firstInterstitialOverrideTime", &AdManager::firstInterstitialOverrideTime)
      .Optional("shroud", &AdManager::shroud)
      .Optional("admob", &AdManager::admob)
      .Optional("chartboost", &AdManager::chartboost);
}

// A second manager destroys its owner in InitializeInstance, yet the rest of this method still
// runs for it, so the fetch and the event go through Instance, the manager that stays.
void AdManager::OnCreate() {
  InitializeInstance();
  AdLog::Detailed("AdManager OnRewardEarned event invokations: {}", OnRewardEarnedEvent.HandlerCount());
  if (Instance->ShouldUpdateMediationInfo()) Instance->GetMediationInfo();
  if (adsEnabled) Instance->OnAdsEnabled.Raise();
  if (shroud) shroud->SetActive(false);
}

void AdManager::InitializeInstance() {
  if (Instance) return Owner().Destroy();
  Instance = this;
  AdLog::mode = logging;
  Owner().KeepAcrossScenes();
  engine::Scenes::OnLoaded.Add(this, &AdManager::OnSceneLoaded);
}

void AdManager::SetAdsEnabled(bool enabled) {
  if (!Instance) return;
  AdLog::Detailed("Trying to set AdsEnabled to: {0}, value was: {1}", FlagText(enabled), FlagText(AdsEnabled()));
  if (std::exchange(Instance->adsEnabled, enabled) == enabled) return;
  (enabled ? Instance->OnAdsEnabled : Instance->OnAdsDisabled).Raise();
}

void AdManager::OnSceneLoaded(const std::string&) {
  AdLog::Detailed("Scene loaded, checking for banners.");
  for (const Ref<AdmobBanner>& banner : banners) {
    if (!banner->IsPersistent()) banner->DestroyBanner();
  }
  AdLog::Detailed(banners.empty() ? "No banners found." : "Scene loaded, all banners destroyed.");
  if (updateOnLevelLoad && ShouldUpdateMediationInfo()) GetMediationInfo();
}

void AdManager::OnFocus(bool focused) {
  if (!focused) return;
  if (updateOnAppFocus && ShouldUpdateMediationInfo()) GetMediationInfo();
  engine::Log::Info("AdManager app focus! Timescale: {0}, Audio pause: {1}, Showing ad: {2}", Time::Scale(),
                    FlagText(engine::Audio::IsPaused()), FlagText(isShowingAd));
  handleUnpause = true;
}

// A running fetch blocks a second one, also while its reply is held under an ad. The date starts
// in 1900, so the first check passes; after a reply accepted at 12:00, a focus at 12:44 fetches
// nothing and one at 12:45 does.
bool AdManager::ShouldUpdateMediationInfo() const {
  return !mediationInfoRoutine && (engine::Date::Now() - lastMediationUpdate).TotalMinutes() >= kMinutesBetweenFetches;
}

void AdManager::GetMediationInfo() {
  const std::string path = Format("/api/mediation/{}/{}/{}", version, androidKey, androidSecret);
  mediationInfoRoutine = StartRoutine(Fetch(CreateURL(platform::Servers::Address(serverURL), path)));
}

// Joins with one slash whether or not either side brings its own: "host/" and "/api" give
// "host/api", as do "host" and "api". The bool from starts_with serves as the substr offset, 0 or
// 1.
std::string AdManager::CreateURL(std::string_view base, std::string_view path) {
  return Format("{}{}{}", base, base.ends_with('/') ? "" : "/", path.substr(path.starts_with('/')));
}

engine::Routine AdManager::Fetch(std::string url) {
  AdLog::Basic("Getting mediation data...");
  if (!engine::Http::IsReachable()) {
    AdLog::Basic("Waiting for connection...");
    co_await engine::Until(&engine::Http::IsReachable);
    AdLog::Basic("Connection restored...");
  }
  const engine::HttpResponse response = co_await engine::Http::Get(url);
  // Accepting a reply replaces the adapters, so it waits while an ad is open or an unpause has yet
  // to be handled by OnFrame. The routine stays alive until OnFrame takes the held reply, which
  // keeps ShouldUpdateMediationInfo false meanwhile.
  if (adIsOpen || handleUnpause) {
    heldReply = {response.status, response.body};
    co_await engine::Until([this] { return !heldReply; });
  } else {
    OnMediationInfoRecieved(response.status, response.body);
  }
  co_await engine::NextFrame();
}

void AdManager::OnMediationInfoRecieved(int status, const std::string& body) {
  AdLog::Either(Format("Mediation info recieved: {0}", status),
                Format("Mediation info recieved: {0} - {1}", status, body));
  // Any other status leaves the old data and lastMediationUpdate as they were, so the next focus
  // or scene load may fetch again.
  if (status != 200) return;
  try {
    mediationData = engine::FromJson<Common::MediationData>(body);
  } catch (const engine::Error& error) {
    AdLog::Either("Could not convert mediation data!",
                  Format("Could not convert mediation data! Error: {0}", error.what()));
    // With earlier data in place a malformed reply is not the end: the method goes on with the old
    // configuration, rebuilds the adapters from it and restarts the 45 minutes.
    if (!mediationData) return;
  }
  AdLog::Detailed("Interstitial mediation order: {}\nRewarded mediation order: {}",
                  engine::Join(mediationData->interstitial, ", "), engine::Join(mediationData->rewarded, ", "));
  engine::Log::Info("Mediation App Version: {}", mediationData->app_version);
  CreateMediators();

  // The countdown must be chosen before the key is written below. With the header's defaults an
  // install's first accepted reply gives 300 s; on the next launch the key exists and the wait is
  // 180 s.
  if (overrideInstallInterstitialTime && !Prefs::Has(kFirstInstallKey)) {
    interstitialTimeLeft = installInterstitialOverrideTime;
  } else if (overrideFirstInterstitialTime) {
    interstitialTimeLeft = firstInterstitialOverrideTime;
  } else {
    ResetInterstitialTime();
  }
  Prefs::SetInt(kFirstInstallKey, 1);
  lastMediationUpdate = engine::Date::Now();
  OnAdsReady.Raise();
  for (const Ref<AdmobBanner>& banner : banners) banner->Initialize(mediationData->admob.smart_banner);
}

void AdManager::CreateMediators() {
  // The maps hold raw pointers to the adapters, so they are emptied first; left filled, they would
  // offer adapters that no longer exist.
  interstitials.clear();
  rewardedAds.clear();
  mediators.clear();

  const Common::MediationData& reply = *mediationData;
  const auto listed = [&](const std::string& provider) {
    return std::pair<bool, bool>(std::ranges::count(reply.interstitial, provider),
                                 std::ranges::count(reply.rewarded, provider));
  };
  if (const auto [interstitial, rewarded] = listed(AdmobMediator::kProvider); interstitial || rewarded) {
    const auto& own = admob.CurrentPlatform();
    auto mediator = std::make_unique<AdmobMediator>();
    mediator->Initialize(own.appID, reply.admob.interstitial_ad_unit_id, own.extraInterstitialIDs,
                         reply.admob.rewarded_video_ad_unit_id, own.extraRewardedIDs, interstitial, rewarded);
    mediators.push_back(std::move(mediator));
  }
  if (const auto [interstitial, rewarded] = listed(ChartboostMediator::kProvider); interstitial || rewarded) {
    const auto& own = chartboost.CurrentPlatform();
    auto mediator = std::make_unique<ChartboostMediator>(chartboost.reward);
    mediator->Initialize(own.extraInterstitialLocations, own.extraRewardedLocations, interstitial, rewarded);
    mediators.push_back(std::move(mediator));
  }
}

// Rewarded ads need only the enabled flag. An interstitial also waits for the countdown to run out
// and is refused while the HasMadePurchase key exists, whatever its value.
bool AdManager::Allows(AdKind kind) const {
  return adsEnabled && (kind == AdKind::Rewarded || (interstitialTimeLeft <= 0 && !Prefs::Has("HasMadePurchase")));
}

void AdManager::ShowInterstitial() {
  if (CanShowInterstitial()) ShowFirstReady(AdKind::Interstitial, mediationData->interstitial, "interstitial");
}

void AdManager::ShowRewarded() {
  if (CanShowRewarded()) ShowFirstReady(AdKind::Rewarded, mediationData->rewarded, "Rewarded");
}

// The handlers are in place before the ad starts. The close handler leaves the reward handler
// registered, since a reward is queued and paid by a later OnFrame, possibly after the close.
void AdManager::ShowRewarded(const engine::Referent* owner, std::function<void(int)> onReward,
                             std::function<void()> onClosed) {
  OnRewardEarnedEvent.Clear();
  OnRewardedClosedEvent.Clear();
  OnRewardEarnedEvent.Add(owner, [this, owner, onReward = std::move(onReward)](int amount) {
    OnRewardEarnedEvent.RemoveAll(owner);
    onReward(amount);
  });
  OnRewardedClosedEvent.Add(owner, [this, owner, onClosed = std::move(onClosed)] {
    OnRewardedClosedEvent.RemoveAll(owner);
    if (onClosed) onClosed();
  });
  ShowRewarded();
}

void AdManager::ShowFirstReady(AdKind kind, const std::vector<std::string>& waterfall, std::string_view kindName) {
  AdLog::Detailed("Trying to show {}...", KindName(kind));
  // The first provider with a ready ad wins: for a list of A, B, C with B and C ready, B shows. A
  // provider without an adapter is not in the map and is passed over.
  for (const std::string& provider : waterfall) {
    if (!Ready(kind).contains(provider)) continue;
    AdLog::Either(Format("Showing {}...", kindName), Format("Showing {} {}...", provider, kindName));
    Mediator& mediator = *Ready(kind).at(provider);
    return Show(mediator, kind, mediator.DefaultPlace(kind));
  }
}

void AdManager::Show(Mediator& mediator, AdKind kind, const std::string& place) {
  // The ready entry goes before the show, so that a new load reported during Show is not erased
  // with it. A place other than the default leaves the entry alone.
  if (mediator.IsDefaultAd(place)) Ready(kind).erase(mediator.Provider());
  mediator.Show(kind, place);
  (kind == AdKind::Rewarded ? lastShownRewarded : lastShownInterstitial) = &mediator;
  if (kind == AdKind::Interstitial || rewardedResetsInterstitial) ResetInterstitialTime();
}

void AdManager::ResetInterstitialTime() {
  if (mediationData) interstitialTimeLeft = static_cast<float>(mediationData->interstitial_timer);
}

Mediator* AdManager::FindMediator(const std::string& provider) const {
  const auto found = std::ranges::find(mediators, provider, &Mediator::Provider);
  return found == mediators.end() ? nullptr : found->get();
}

bool AdManager::IsValidMediator(const Mediator* mediator) const {
  return std::ranges::count(mediators, mediator, &std::unique_ptr<Mediator>::get);
}

void AdManager::OnInterstitialLoaded(Mediator* mediator) {
  // A load reported by an adapter that is no longer in the list is dropped. Emplace keeps an entry
  // that is already there, so repeated reports change nothing.
  if (IsValidMediator(mediator)) interstitials.emplace(mediator->Provider(), mediator);
}

void AdManager::OnRewardedLoaded(Mediator* mediator) {
  if (IsValidMediator(mediator)) rewardedAds.emplace(mediator->Provider(), mediator);
}

// One adapter can have one reward waiting; a repeat before PayRewards empties the queue is
// ignored. Clearing isShowingAd hides the shroud and lets the countdown go on, while adIsOpen
// still holds the pause.
void AdManager::EarnReward(Mediator* mediator, int amount) {
  if (!mediator || std::ranges::count(rewards, Ref(mediator), &Reward::mediator)) return;
  rewards.push_back({mediator, amount});
  isShowingAd = false;
}

void AdManager::OnAdShowing(Mediator*) {
  isShowingAd = adIsOpen = true;
  // A game already at scale zero was paused by something else, so the ad does not take that pause
  // and ReleasePause will not end it.
  if (pauseWhenShowingAd && Time::Scale() > 0) {
    tookPause = true;
    Time::SetScale(0);
  }
  if (muteWhenShowingAd) {
    tookMute = true;
    engine::Audio::SetPaused(true);
  }
}

void AdManager::OnAdClosing(Mediator* mediator, bool isRewarded) {
  // These are set before the adapter is compared, so even a close from one that was not shown last
  // ends the pause; only the last shown one can raise the event.
  isShowingAd = adIsOpen = false;
  handleUnpause = true;
  if ((isRewarded ? lastShownRewarded : lastShownInterstitial) != mediator) return;
  AdLog::Detailed(isRewarded ? "Closed {0} rewarded!" : "Closed {0} interstitial!", mediator->Provider());
  if (isRewarded) OnRewardedClosedEvent.Raise();
}

void AdManager::QueueRetry(const engine::Referent* owner, std::function<void()> retry) {
  queuedRoutines.push_back(RetryLater(owner, std::move(retry)));
}

void AdManager::RegisterBanner(AdmobBanner* banner) {
  banners.emplace_back(banner);
  if (AdsReady()) banner->Initialize(mediationData->admob.smart_banner);
}

void AdManager::UnregisterBanner(AdmobBanner* banner) { std::erase(banners, banner); }

void AdManager::OnFrame() {
  if (adsEnabled) {
    for (const auto& mediator : mediators) mediator->Update();
    if (mediationData && !isShowingAd && interstitialTimeLeft > 0) interstitialTimeLeft -= Time::RealDelta();
  }
  for (engine::Routine& routine : std::exchange(queuedRoutines, {})) StartRoutine(std::move(routine));
  if (std::exchange(handleUnpause, false) && !adIsOpen) ReleasePause();
  if (shroud) UpdateShroud();
  if (!rewards.empty()) PayRewards();
  // Comes after PayRewards, so that rewards from the old adapters are paid before the reply
  // destroys them. The held value is cleared before use, which also lets Fetch finish.
  if (heldReply && !adIsOpen) {
    const Reply reply = *std::exchange(heldReply, std::nullopt);
    OnMediationInfoRecieved(reply.status, reply.body);
  }
}

void AdManager::ReleasePause() {
  if (std::exchange(tookPause, false)) Time::SetScale(1);
  if (std::exchange(tookMute, false)) engine::Audio::SetPaused(false);
}

void AdManager::UpdateShroud() {
  shroudActiveTime = isShowingAd ? shroudActiveTime + Time::RealDelta() : 0;
  shroud->SetActive(isShowingAd && shroudActiveTime < kLongestShroud);
}

void AdManager::PayRewards() {
  AdLog::Detailed("Rewards waiting: {}", rewards.size());
  // Rewards waiting in the same frame are paid in one event, so 1500 and 1500 raise 3000; the
  // saturating sum keeps huge amounts from overflowing.
  int sum = 0;
  for (const Reward& reward : std::exchange(rewards, {})) {
    AdLog::Either("User rewarded!", "User rewarded by " + (reward.mediator ? reward.mediator->Provider() : ""));
    sum = engine::SaturatingAdd(sum, reward.amount);
  }
  if (!OnRewardEarnedEvent.Raise(sum)) OnRewardEarnedEvent.Clear();
}

}  // namespace Brenwick::AdManagement
