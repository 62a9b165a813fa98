/*
 * Plays whole ad scenarios against a test game, whose orders decide how ads load and how a video
 * ends. The fixture can replace the mediation server's reply and writes reward and close events
 * into one string, so a single comparison checks both which events came and in what order. Time is
 * moved by waits and a clock order, which is how the tests reach the delays between ads and
 * between requests.
 */
#include "ads/ad_manager.h"
#include "ads/admob_banner.h"
#include "engine/audio/audio.h"
#include "engine/scene/scenes.h"
#include "engine/storage/prefs.h"
#include "local_server/local_server.h"
#include "support/test_game.h"

namespace {

using engine::Time;

class Ads : public testing::Test {
 protected:
  // Lets the mediation server answer with `body`.
  void Serve(std::string body, int status = 200) {
    game.Server().Intercept([=](const local_server::Request& request) -> std::optional<local_server::Reply> {
      // Other requests are passed over, so only the mediation reply is replaced.
      if (!request.target.starts_with("/api/mediation/")) return std::nullopt;
      return local_server::Reply{status, body};
    });
  }

  AdManager& Start() {
    game.Wait(1);
    AdManager& ads = *AdManager::Instance;
    // Listeners are added after the first second, once the manager exists; events before that are
    // not heard.
    ads.OnRewardEarnedEvent.Add([this](int amount) { heard += std::to_string(amount) + " "; });
    ads.OnRewardedClosedEvent.Add([this] { heard += "closed "; });
    return ads;
  }

  // Moves the clock on by 46 minutes and then takes focus away and back, which the tests count on
  // to bring a new mediation request.
  void Refetch() {
    game.Do("clock +46m");
    game.Do("focus off");
    game.Do("focus on");
    game.Wait(0.5);
  }

  TestGame game;
  std::string heard;
};

TEST_F(Ads, AVideoPausesTheGameAndPaysOnlyWhenWatched) {
  AdManager& ads = Start();
  ads.ShowRewarded();
  EXPECT_EQ(Time::Scale(), 0);
  EXPECT_TRUE(engine::Audio::IsPaused());
  game.Do("video skip");
  EXPECT_EQ(heard, "closed ");
  EXPECT_EQ(Time::Scale(), 1);
  EXPECT_FALSE(engine::Audio::IsPaused());

  for (const char* order : {"ads ok", "ads late"}) {
    heard.clear();
    game.Do(order);
    game.Wait(0.2);
    ads.ShowRewarded();
    game.Do("video watch");
    // The close is heard before the reward; a skipped video gives the close alone.
    EXPECT_EQ(heard, "closed 1500 ");
  }
}

TEST_F(Ads, TheGamesOwnPauseIsNeverLifted) {
  AdManager& ads = Start();
  // The scale is already 0 before the ad opens, so closing the ad must put back 0, not 1.
  Time::SetScale(0);
  ads.ShowRewarded();
  game.Do("ads unavailable");
  game.Do("video skip");
  game.Do("focus off");
  game.Do("focus on");
  game.Wait(25);
  EXPECT_TRUE(game.ExpectError("Admob rewarded failed to load"));
  EXPECT_EQ(Time::Scale(), 0);
  EXPECT_EQ(heard, "closed ");
}

TEST_F(Ads, AReplyUnderAnAdWaitsForItsReward) {
  AdManager& ads = Start();
  ads.ShowRewarded();
  Serve(R"({"rewarded": ["vungle", "chartboost"], "app_version": 7})");
  Refetch();
  engine::Scenes::Reload();
  // The new reply says 7, but the old 420 has to stay while the video is open, even across a scene
  // reload.
  EXPECT_EQ(ads.MediationAppVersion(), 420);
  EXPECT_EQ(Time::Scale(), 0);
  game.Do("video watch");
  EXPECT_EQ(heard, "closed 1500 ");
  EXPECT_EQ(ads.MediationAppVersion(), 7);

  game.Do("ads broken");
  game.Wait(0.2);
  ads.ShowRewarded();
  game.Wait(0.2);
  // A broken ad ends with a close and no second 1500, and time runs again.
  EXPECT_EQ(heard, "closed 1500 closed ");
  EXPECT_EQ(Time::Scale(), 1);
}

TEST_F(Ads, InterstitialsKeepTheirDistanceAndSpareBuyers) {
  AdManager& ads = Start();
  game.Wait(298);
  // Start has waited 1 s, so this is second 299 and the next check falls at 301: the first
  // interstitial is due at about 300 s.
  EXPECT_FALSE(ads.CanShowInterstitial());
  game.Wait(2);
  ads.ShowInterstitial();
  game.Do("tap \"CONTINUE\"");
  game.Wait(119);
  // Between interstitials the gap is about 120 s: refused after 119 s, allowed after 121 s.
  EXPECT_FALSE(ads.CanShowInterstitial());
  game.Wait(2);
  EXPECT_TRUE(ads.CanShowInterstitial());
  // The value is 0 and still stops interstitials, so it is the presence of the key that marks a
  // buyer. Rewarded videos stay open to them.
  engine::Prefs::SetInt("HasMadePurchase", 0);
  EXPECT_FALSE(ads.CanShowInterstitial());
  EXPECT_TRUE(ads.CanShowRewarded());
}

TEST_F(Ads, ABadReplyChangesNothingAndIsAskedForAgain) {
  Serve("busy", 503);
  AdManager& ads = Start();
  // The first reply failed by its status; this one arrives with status 200 but is cut-off JSON.
  Serve("[1, 2");
  Refetch();
  EXPECT_TRUE(game.HasLogged("Could not convert mediation data!"));
  EXPECT_FALSE(AdManager::AdsReady());
  // An empty interceptor takes the false reply away, and the next fetch has to make ads available.
  game.Server().Intercept({});
  Refetch();
  EXPECT_TRUE(ads.CanShowRewarded());
}

TEST_F(Ads, ABannerRetriesAndFollowsTheSwitch) {
  Start();
  game.Do("ads unavailable");
  Spawn("AdmobBanner: {adSize: small, adPosition: bottom-right}");
  game.Wait(1);
  game.Do("ads ok");
  // Ads work again, but the banner must not show yet: it comes with a retry within the next 10 s.
  game.Do("expect no \"PLACEHOLDER AD\"");
  game.Wait(10);
  game.Do("expect \"PLACEHOLDER AD\"");
  AdmobBanner::SetBannersEnabled(false);
  game.Do("expect no \"PLACEHOLDER AD\"");
  AdmobBanner::SetBannersEnabled(true);
  game.Wait(0.2);
  game.Do("expect \"PLACEHOLDER AD\"");
}

}  // namespace
