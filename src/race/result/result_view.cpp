/*
 * Gives the result screens their common ending: a reward, perhaps a gem, then the way out with or
 * without a video. ShowExits decides at each call which of the two exit groups is seen.
 * VideoButton and GarageButton both lead to Leave, and a subclass changes the destination by
 * overriding that.
 */
#include "race/result/result_view.h"

#include "ads/ad_manager.h"
#include "economy/popups/game_over_gift_popup.h"
#include "economy/wallet/money_handler.h"
#include "engine/content/schema.h"
#include "engine/storage/prefs.h"
#include "platform/device.h"
#include "race/game_manager.h"
#include "race/racing_controller.h"
#include "server/analytics.h"
#include "server/api.h"
#include "server/user_manager.h"
#include "vehicle/car_controller.h"
#include "vehicle/skills/skills.h"

ENGINE_COMPONENT(ResultView);

namespace {

void ReportVideo(std::string choice) { Analytics::Log("double_xp_screen", "video", std::move(choice)); }

}  // namespace

void ResultView::Describe(engine::Schema<ResultView>& schema) {
  schema.Field("videoGO", &ResultView::videoGO)
      .Field("noVideoGO", &ResultView::noVideoGO)
      .Action("VideoButton", &ResultView::VideoButton)
      .Action("GarageButton", &ResultView::GarageButton);
}

void ResultView::UploadTotal(const std::string& rankingId, int total) {
  if (total <= 0 || !API::Instance || !UserManager::IsLoggedIn()) return;
  // The total travels as a negative runtime, which turns greatest first into smallest first: 1200
  // goes out as -1200 and comes before -900.
  const API::ChampionshipObject::Data score{.platform = platform::Device::PlatformName(),
                                            .finished = true,
                                            .car = CarController::CarID(),
                                            .engine = CarController::EngineLevel(),
                                            .control = CarController::ControlLevel(),
                                            .runtime = -static_cast<float>(total)};
  API::Instance->UpdateChampionship(UserManager::User()->id, rankingId, 0, score);
}

void ResultView::Pay(int coins, int experience) {
  // A doubling that would overflow stops at the limit. Experience isn't doubled.
  MoneyHandler::AddMoney(0, engine::SaturatingMultiply(coins, GameManager::WatchedDoubleCoinVideo ? 2 : 1), experience);
  // OpenChestButton relies on this save to store the removal of its booking too.
  engine::Prefs::Save();
}

float ResultView::GemChance() { return 0.01f * Brenwick::Skills::GemRewardSkill::Load()->GemChanceMultiplier(); }

void ResultView::MaybeOfferGem(GameOverGiftPopup& gift) {
  if (!gift.Owner().IsActive() && GameManager::Chance(GemChance())) gift.ShowRandomGem();
}

void ResultView::Leave() { racing_controller::Home(); }

bool ResultView::OffersVideo() const { return AdManager::AdsReady() && AdManager::Instance->CanShowRewarded(); }

void ResultView::ShowExits(bool shown) {
  videoGO->SetActive(shown && OffersVideo());
  // Reads back what the line above set, so OffersVideo is asked once and the two groups can't
  // disagree.
  noVideoGO->SetActive(shown && !videoGO->IsActive());
}

void ResultView::VideoButton() {
  // A press while a video is pending, or with none to show, leaves at once and is reported as
  // failed.
  if (videoLocked || !ResultView::OffersVideo()) {
    Leave();
    return ReportVideo("failed");
  }
  videoLocked = true;
  const auto onReward = [this](int) {
    videoLocked = false;
    Pay(0, videoRewardExp);
    Leave();
  };
  // The second callback only lifts the lock: it pays nothing and stays on the screen.
  AdManager::Instance->ShowRewarded(this, onReward, [this] { videoLocked = false; });
  ReportVideo("watch");
}

void ResultView::GarageButton() {
  ReportVideo("skip");
  Leave();
  const auto ads = AdManager::Instance;
  if (ads && FollowsWithInterstitial() && ads->CanShowInterstitial()) ads->ShowInterstitial();
}
