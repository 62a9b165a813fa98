/*
 * Offers a rewarded video before a race and starts the race. PlayVideo shows the video and passes
 * callbacks for the reward and the close, each of which sets a flag. StartIfWatched goes on once
 * both flags are set, marks the video as watched and calls StartGame.
 */
#include "economy/popups/double_coin_popup.h"

#include "ads/ad_manager.h"
#include "engine/content/schema.h"
#include "race/game_manager.h"
#include "server/analytics.h"

namespace {

void Report(std::string outcome) { Analytics::Log("double_coin_screen", "video", std::move(outcome)); }

}  // namespace

ENGINE_COMPONENT(DoubleCoinPopup);

void DoubleCoinPopup::Describe(engine::Schema<DoubleCoinPopup>& schema) {
  schema.Action("PlayVideo", &DoubleCoinPopup::PlayVideo).Action("StartGame", &DoubleCoinPopup::StartGame);
}

void DoubleCoinPopup::PlayVideo() {
  // With no video to show, the button still starts the race, but WatchedDoubleCoinVideo is not
  // set.
  if (!AdManager::AdsReady() || !AdManager::VideoReady() || videoLocked) {
    StartGame();
    return Report("failed");
  }
  AdManager::Instance->ShowRewarded(
      this, [this](int) { OnRewardEarned(); }, [this] { OnRewardedCLosed(); });
  videoLocked = true;
  Report("watch");
}

void DoubleCoinPopup::StartGame() {
  rewardEarned = videoClosed = false;
  Owner().SetActive(false);
  GameManager::StartGame();
  Report("skip");
  // The race does not depend on the ad manager, which may be absent; there are then no handlers to
  // remove.
  if (!AdManager::Instance) return;
  AdManager::Instance->OnRewardEarnedEvent.RemoveAll(this);
  AdManager::Instance->OnRewardedClosedEvent.RemoveAll(this);
}

void DoubleCoinPopup::OnRewardEarned() {
  rewardEarned = true;
  StartIfWatched();
}

void DoubleCoinPopup::OnRewardedCLosed() {
  videoClosed = true;
  StartIfWatched();
}

void DoubleCoinPopup::StartIfWatched() {
  Owner().SetActive(false);
  if (!rewardEarned || !videoClosed) return;
  // Set before StartGame, so the flag is already in place when the race starts.
  GameManager::WatchedDoubleCoinVideo = true;
  StartGame();
}
