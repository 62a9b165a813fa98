/*
 * Fills one panel for a weekly challenge and takes the player from it to the garage, with the race
 * mode set to that challenge. Open stores the challenge with its cars and evaluation date, builds
 * the car rows and rewards, and locks the buttons for a moment. From then on OnFrame refreshes the
 * countdown, rank and buttons, and goes back once the challenge is over. StartGame runs as an
 * action of its own or after a rewarded video, whose two callbacks meet in StartAfterVideo.
 */
#include "modes/weekly_challenge/weekly_challenge_screen.h"

#include "ads/ad_manager.h"
#include "economy/skins/customization.h"
#include "engine/content/schema.h"
#include "engine/content/template.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "modes/weekly_challenge/reward_preview.h"
#include "modes/weekly_challenge/weekly_challenge.h"
#include "modes/weekly_challenge/weekly_challenge_controller.h"
#include "modes/weekly_challenge/weekly_challenge_manager.h"
#include "race/game_manager.h"
#include "shell/game_controller.h"
#include "shell/home/home_manager.h"
#include "store/posters/special_offer_poster.h"
#include "track/level.h"

using engine::Log;

ENGINE_COMPONENT(WeeklyChallengeScreen);

void WeeklyChallengeScreen::Describe(engine::Schema<WeeklyChallengeScreen>& schema) {
  using Self = WeeklyChallengeScreen;
  schema.Inherit<MenuPanel>()
      .Field("backPanel", &Self::backPanel)
      .Field("challengeNameText", &Self::challengeNameText)
      .Field("mapImage", &Self::mapImage)
      .Field("mapText", &Self::mapText)
      .Field("carLine1", &Self::carLine1)
      .Field("carLine2", &Self::carLine2)
      .Field("carThumbnailTemplate", &Self::carThumbnailTemplate)
      .Field("engineText", &Self::engineText)
      .Field("reward1Title", &Self::reward1Title)
      .Field("reward1Parent", &Self::reward1Parent)
      .Field("reward2Title", &Self::reward2Title)
      .Field("reward2Parent", &Self::reward2Parent)
      .Field("reward3Title", &Self::reward3Title)
      .Field("reward3Parent", &Self::reward3Parent)
      .Field("reward4Title", &Self::reward4Title)
      .Field("reward4Parent", &Self::reward4Parent)
      .Field("reward5Title", &Self::reward5Title)
      .Field("reward5Parent", &Self::reward5Parent)
      .Field("reward10Title", &Self::reward10Title)
      .Field("reward10Parent", &Self::reward10Parent)
      .Field("rewardLastTitle", &Self::rewardLastTitle)
      .Field("rewardLastParent", &Self::rewardLastParent)
      .Field("rewardPosterTemplate", &Self::rewardPosterTemplate)
      .Field("carRewardTemplate", &Self::carRewardTemplate)
      .Field("timeText", &Self::timeText)
      .Field("rankText", &Self::rankText)
      .Field("videoButton", &Self::videoButton)
      .Field("startButton", &Self::startButton)
      .Field("waitMessage", &Self::waitMessage)
      .Field("noValidCarsMessage", &Self::noValidCarsMessage)
      .Field("normalTimeColor", &Self::normalTimeColor)
      .Field("shortTimeColor", &Self::shortTimeColor)
      .Action("StartGame", &Self::StartGame)
      .Action("WatchVideo", &Self::WatchVideo)
      .Action("ShowRanking", &Self::ShowRanking);
}

// Up to five cars stay in one row; from six on they are halved, with an odd one going to the first
// row. So 5 gives {5, 0}, 7 gives {4, 3}, and 12 is cut to 10 and gives {5, 5}.
std::pair<int, int> WeeklyChallengeScreen::SplitRows(int cars) {
  cars = std::min(cars, kMostCarsShown);
  const int first = cars >= 6 ? (cars + 1) / 2 : cars;
  return {first, cars - first};
}

// Takes the reference by value because Open() passes the challenge member itself, which is
// assigned again here.
void WeeklyChallengeScreen::Open(engine::Ref<WeeklyChallenge> shown) {
  Instance = this;
  challenge = std::move(shown);
  evaluationTime = challenge->NextEvaluationDateTime();
  availableCars = challenge->GetAllowedCars();
  // Read once per opening, so a car unlocked while the screen stays up counts only after the next
  // Open.
  unlockedCars = Customization::GetUnlockedCars(0);

  challengeNameText->SetText(challenge->DisplayName());
  mapImage->SetSprite(challenge->Level()->Preview());
  mapText->SetText(challenge->Level()->DisplayName());
  engineText->SetText(engine::Format("Engine: {0}-{1}", challenge->MinUpgrades(), challenge->MaxUpgrades()));
  rankText->SetText("-");

  // The panel is reused, so the thumbnails of an earlier challenge must go first, or the new ones
  // would be added to them.
  carLine1->DestroyChildren();
  carLine2->DestroyChildren();
  const auto [first, second] = SplitRows(engine::Count(availableCars));
  // Runs to the capped total, not to the size of availableCars. With 7 cars, indexes 0 to 3 go to
  // carLine1 and 4 to 6 to carLine2.
  for (int i = 0; i < first + second; ++i) {
    const Go row = i < first ? carLine1 : carLine2;
    carThumbnailTemplate->Instantiate(row)->Get<SpecialOfferCarPoster>()->Initialize(availableCars[i]);
  }
  carLine2->SetActive(second > 0);

  const RewardPreview preview{rewardPosterTemplate, carRewardTemplate};
  // One entry per prize bracket. The last caption follows the challenge: if 50 is the last
  // rewarded place, it reads "11-50".
  const struct {
    const Label& title;
    const Go& parent;
    const WeeklyChallenge::Reward& reward;
    std::string caption;
  } slots[] = {{reward1Title, reward1Parent, challenge->Reward1st(), "1st"},
               {reward2Title, reward2Parent, challenge->Reward2nd(), "2nd"},
               {reward3Title, reward3Parent, challenge->Reward3rd(), "3rd"},
               {reward4Title, reward4Parent, challenge->Reward4th(), "4th"},
               {reward5Title, reward5Parent, challenge->Reward5th(), "5th"},
               {reward10Title, reward10Parent, challenge->Reward10th(), "6-10"},
               {rewardLastTitle, rewardLastParent, challenge->RewardLast(),
                "11-" + std::to_string(challenge->LastRewardedPlace())}};
  for (const auto& slot : slots) {
    slot.parent->DestroyChildren();
    slot.title->SetText(slot.caption);
    preview.Show(slot.reward.RewardItem(), slot.reward.RewardValue(), slot.parent, true);
  }

  Owner().SetActive(true);
  // Set before the routine starts, so ShowButtons shows the wait message until Unlock has run.
  locked = true;
  StartRoutine(Unlock());
}

// Goes through the full Open again, so the unlocked cars are read anew and the buttons lock again.
// Before any challenge has been set it only logs an error.
void WeeklyChallengeScreen::Open() {
  if (!challenge) return Log::Error("Can't open WeeklyChallengeScreen because challenge is not set!");
  Open(challenge);
}

engine::Routine WeeklyChallengeScreen::Unlock() {
  co_await engine::RealSeconds(lockTime);
  locked = false;
}

void WeeklyChallengeScreen::OnFrame() {
  if (!challenge) return;
  ShowTime();
  // ShowTime may just have gone back to another panel, and then the rank and buttons need no
  // refresh.
  if (!Owner().IsActiveInTree()) return;
  const auto& controller = WeeklyChallengeController::Instance;
  if (controller) {
    const int rank = controller->GetRank(*challenge);
    rankText->SetText(rank > 0 ? std::to_string(rank) : "-");
  }
  ShowButtons();
}

void WeeklyChallengeScreen::ShowTime() {
  const engine::Date now = game_controller::ServerTime();
  // Without a server time or an evaluation date, zeros are shown but the screen stays. This is
  // tested first so that the next branch cannot leave the screen because of values that are not
  // known yet.
  if (!game_controller::TimeInitialized || evaluationTime == engine::Date()) {
    timeText->SetText("0 days\n00:00:00");
    return timeText->SetColor(shortTimeColor);
  }
  // The challenge is over: its list is updated before going back, and the return ends this frame's
  // countdown.
  if (!challenge->IsInsidePlayableTimeFrame() || evaluationTime <= now) {
    timeText->SetText("0 days, 00:00:00");
    timeText->SetColor(shortTimeColor);
    if (WeeklyChallengeController::Instance) WeeklyChallengeController::Instance->UpdateChallenges();
    return HomeManager::Instance->Back();
  }
  const engine::Duration left = evaluationTime - now;
  timeText->SetText(GameModeManager::FormatTimeDHMS(left));
  // The comparison is strict, so with exactly challengeShortTime left the colour is still the
  // normal one.
  timeText->SetColor(left < WeeklyChallengeController::challengeShortTime ? shortTimeColor : normalTimeColor);
}

// Exactly one of the four objects is active after this: the wait message while locked, otherwise
// the message about cars if none is valid, otherwise either the video or the start button.
void WeeklyChallengeScreen::ShowButtons() {
  const bool canRace = challenge->HasPurchasedValidCars(unlockedCars);
  const bool ranked =
      WeeklyChallengeController::Instance && WeeklyChallengeController::Instance->GetRank(*challenge) > 0;
  // A video is asked for only when the player already has a rank here; without one, or with no ad
  // to show, the plain start button appears. AdsReady is tested before the ad manager's instance
  // is used.
  const bool video = ranked && AdManager::AdsReady() && AdManager::Instance->CanShowRewarded();
  waitMessage->SetActive(locked);
  videoButton->SetActive(!locked && canRace && video);
  startButton->SetActive(!locked && canRace && !video);
  noValidCarsMessage->SetActive(!locked && !canRace);
}

void WeeklyChallengeScreen::WatchVideo() {
  // The ad may have gone since the button was shown; the race then starts without one.
  if (!AdManager::VideoReady()) return StartGame();
  // A video closed early leaves videoClosed set. Without this reset, the next reward alone would
  // start the race while its video is still open.
  videoClosed = rewardEarned = false;
  const engine::Ref self = this;
  AdManager::Instance->ShowRewarded(
      this, [self](int amount) { self->OnRewardEarned(amount); }, [self] { self->OnVideoClosed(); });
}

void WeeklyChallengeScreen::OnRewardEarned(int /*amount*/) {
  rewardEarned = true;
  StartAfterVideo();
}

void WeeklyChallengeScreen::OnVideoClosed() {
  videoClosed = true;
  StartAfterVideo();
}

// The race starts once the video has both paid and closed, in either order; closed early, it starts nothing.
void WeeklyChallengeScreen::StartAfterVideo() {
  if (!videoClosed || !rewardEarned) return;
  // Cleared before starting, so one further callback cannot start the race a second time.
  videoClosed = rewardEarned = false;
  StartGame();
}

void WeeklyChallengeScreen::StartGame() {
  GameManager::SetSelectedLevel(challenge->Level()->Index());
  const auto descriptor = GameModeDescriptor::Load(GameMode::WeeklyChallenge).As<WeeklyChallengeDescriptor>();
  if (!descriptor) return Log::Error("There is no weekly challenge mode");
  // The manager is created for this challenge and its section, and must be in place before the
  // garage opens.
  GameManager::ChangeRaceMode(descriptor, descriptor->CreateManager(challenge->Section(), challenge),
                              GameModeOverlay::None);
  HomeManager::Instance->OpenGarage(true);
}

void WeeklyChallengeScreen::ShowRanking() {
  HomeManager::Instance->OpenRanking(challenge->DisplayName(),
                                     WeeklyChallengeController::Instance->GetChallengeUploadID(*challenge), this,
                                     RankingType::Challenge);
}
