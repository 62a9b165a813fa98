// The manager's operations on one particular ad unit or location.

#include "ads/ad_manager.h"
#include "ads/admob_mediator.h"
#include "ads/chartboost_mediator.h"

namespace Brenwick::AdManagement {
namespace {

// Gives the first usable element itself, not its position: for indices 4, 2, 7 with 2 and 7
// available the result is 2. An empty list, or one with nothing to show, gives -1. Binding the
// manager's address turns the member function into a predicate over int.
int FirstThatCanShow(const AdManager& manager, bool (AdManager::*canShow)(int) const, const std::vector<int>& indices) {
  const auto found = std::ranges::find_if(indices, std::bind_front(canShow, &manager));
  return found == indices.end() ? -1 : *found;
}

}  // namespace

// Asks the adapter directly instead of looking in the ready maps. The provider must have an
// adapter, so the last accepted reply has to name it; Allows then applies the same countdown and
// purchase rules as for a default interstitial.
bool AdManager::CanShowAt(const std::string& provider, AdKind kind, const std::string& place) const {
  const Mediator* mediator = FindMediator(provider);
  return mediator && Allows(kind) && mediator->CanShow(kind, place);
}

void AdManager::ShowAt(const std::string& provider, AdKind kind, const std::string& place) {
  // The dereference below relies on this check, which has just shown that FindMediator returns an
  // adapter for the provider. A refused show is silent and changes nothing.
  if (!CanShowAt(provider, kind, place)) return;
  AdLog::Detailed("Trying to show {} {}... ({})", provider, KindName(kind), place);
  // Goes through the same Show as a default ad, so the last shown adapter is recorded and the
  // countdown is reset under the same rules.
  Show(*FindMediator(provider), kind, place);
}

bool AdManager::CanShowAdmobInterstitial(const std::string& id) const {
  return CanShowAt(AdmobMediator::kProvider, AdKind::Interstitial, id);
}

void AdManager::ShowAdmobInterstitial(const std::string& id) {
  ShowAt(AdmobMediator::kProvider, AdKind::Interstitial, id);
}

// The index is looked up in the authored list for the current platform, not in the server's reply,
// so a new reply does not shift it.
bool AdManager::CanShowExtraAdmobInterstitial(int index) const {
  return CanShowAdmobInterstitial(engine::At(admob.CurrentPlatform().extraInterstitialIDs, index));
}

void AdManager::ShowExtraAdmobInterstitial(int index) {
  ShowAdmobInterstitial(engine::At(admob.CurrentPlatform().extraInterstitialIDs, index));
}

int AdManager::FindExtraAdmobInterstitial(const Indices& indices) const {
  return FirstThatCanShow(*this, &AdManager::CanShowExtraAdmobInterstitial, indices);
}

bool AdManager::CanShowAdmobRewarded(const std::string& id) const {
  return CanShowAt(AdmobMediator::kProvider, AdKind::Rewarded, id);
}

void AdManager::ShowAdmobRewarded(const std::string& id) { ShowAt(AdmobMediator::kProvider, AdKind::Rewarded, id); }

// Rewarded units skip the countdown and the purchase key, so this can be true while every
// interstitial is refused.
bool AdManager::CanShowExtraAdmobRewarded(int index) const {
  return CanShowAdmobRewarded(engine::At(admob.CurrentPlatform().extraRewardedIDs, index));
}

void AdManager::ShowExtraAdmobRewarded(int index) {
  ShowAdmobRewarded(engine::At(admob.CurrentPlatform().extraRewardedIDs, index));
}

int AdManager::FindExtraAdmobRewarded(const Indices& indices) const {
  return FirstThatCanShow(*this, &AdManager::CanShowExtraAdmobRewarded, indices);
}

bool AdManager::CanShowChartboostInterstitial(const std::string& location) const {
  return CanShowAt(ChartboostMediator::kProvider, AdKind::Interstitial, location);
}

void AdManager::ShowChartboostInterstitial(const std::string& location) {
  ShowAt(ChartboostMediator::kProvider, AdKind::Interstitial, location);
}

bool AdManager::CanShowExtraChartboostInterstitial(int index) const {
  return CanShowChartboostInterstitial(engine::At(chartboost.CurrentPlatform().extraInterstitialLocations, index));
}

void AdManager::ShowExtraChartboostInterstitial(int index) {
  ShowChartboostInterstitial(engine::At(chartboost.CurrentPlatform().extraInterstitialLocations, index));
}

int AdManager::FindExtraChartboostInterstitial(const Indices& indices) const {
  return FirstThatCanShow(*this, &AdManager::CanShowExtraChartboostInterstitial, indices);
}

bool AdManager::CanShowChartboostRewarded(const std::string& location) const {
  return CanShowAt(ChartboostMediator::kProvider, AdKind::Rewarded, location);
}

void AdManager::ShowChartboosRewarded(const std::string& location) {
  ShowAt(ChartboostMediator::kProvider, AdKind::Rewarded, location);
}

// An adapter listed just for interstitials is found here too, since one adapter serves both kinds;
// its own CanShow then decides about the rewarded location.
bool AdManager::CanShowExtraChartboostRewarded(int index) const {
  return CanShowChartboostRewarded(engine::At(chartboost.CurrentPlatform().extraRewardedLocations, index));
}

void AdManager::ShowExtraChartboostRewarded(int index) {
  ShowChartboosRewarded(engine::At(chartboost.CurrentPlatform().extraRewardedLocations, index));
}

int AdManager::FindExtraChartboostRewarded(const Indices& indices) const {
  return FirstThatCanShow(*this, &AdManager::CanShowExtraChartboostRewarded, indices);
}

}  // namespace Brenwick::AdManagement
