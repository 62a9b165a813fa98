#include "dev/script.h"
#include "platform/ads/ad_stage.h"

namespace dev {
namespace {

// video watch | video skip: sees the rewarded ad on the screen to its end, or closes it early.
void Video(Game& game, const Words& words) {
  game.Do("wait \"REWARD IN\"");
  if (words.Is(0, "watch")) game.Do("wait \"CLAIM REWARD\"");
  game.Do("tap CloseAd");
  game.RunFrames(6);
}

// ads ok | ads unavailable | ads broken | ads late
void Ads(Game&, const Words& words) {
  platform::AdStage::CurrentFaults() = {.failToLoad = words[0] == "unavailable",
                                        .failToShow = words[0] == "broken",
                                        .rewardAfterClose = words[0] == "late"};
}

const Registered<Step> kSteps[] = {{"video", Video}, {"ads", Ads}};

}  // namespace
}  // namespace dev
