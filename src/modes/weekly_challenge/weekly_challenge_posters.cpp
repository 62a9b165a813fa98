/*
 * Draws the challenge page in the menu: posters for open challenges, posters for finished ones
 * with their rewards, and the messages shown when there are none. The page rebuilds its state
 * every frame from the controller and the saved records, and hands each visible poster its data
 * again, so the posters return early when they already show it. A reward poster works on its own
 * copy of a record and looks up the saved one when it collects. Collecting changes the saved
 * record, while closing has the controller remove it.
 */
#include "modes/weekly_challenge/weekly_challenge_posters.h"

#include "economy/counters/effect_earning.h"
#include "economy/counters/shop_gui.h"
#include "economy/items/tradeable_object.h"
#include "economy/popups/generic_reward_popup.h"
#include "engine/content/schema.h"
#include "engine/content/template.h"
#include "engine/storage/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "modes/weekly_challenge/reward_preview.h"
#include "modes/weekly_challenge/weekly_challenge.h"
#include "modes/weekly_challenge/weekly_challenge_controller.h"
#include "modes/weekly_challenge/weekly_challenge_screen.h"
#include "race/game_manager.h"
#include "race/game_mode_manager.h"
#include "server/analytics.h"
#include "server/database.h"
#include "shell/audio/sound_manager.h"
#include "shell/game_controller.h"
#include "shell/home/championship_screen.h"
#include "shell/home/home_manager.h"
#include "store/iap_manager.h"
#include "track/level.h"

using engine::Date;
using engine::Ref;

ENGINE_COMPONENT(WeeklyChallengePoster);
ENGINE_COMPONENT(WeeklyChallengeRewardPoster);
ENGINE_COMPONENT(WeeklyChallengePosterController);
ENGINE_COMPONENT(WeeklyChallengeButtonAnimator);

namespace {

constexpr auto kZeroTime = "0 days, 00:00:00";

// Once this is true the controller pointer may be used, and the code below relies on that.
bool TimeKnown() { return game_controller::TimeInitialized && WeeklyChallengeController::Instance; }

}  // namespace

void WeeklyChallengePoster::Describe(engine::Schema<WeeklyChallengePoster>& schema) {
  using Self = WeeklyChallengePoster;
  schema.Field("mapImage", &Self::mapImage)
      .Field("mapText", &Self::mapText)
      .Field("timeText", &Self::timeText)
      .Field("rewardParent", &Self::rewardParent)
      .Field("rewardPosterTemplate", &Self::rewardPosterTemplate)
      .Field("carRewardTemplate", &Self::carRewardTemplate)
      .Field("normalTimeColor", &Self::normalTimeColor)
      .Field("shortTimeColor", &Self::shortTimeColor)
      .Action("ViewDetails", &Self::ViewDetails);
}

void WeeklyChallengePoster::Initialize(const Ref<WeeklyChallenge>& shown) {
  // The page calls this every frame, so the same challenge must not rebuild the picture or send
  // another request.
  if (challenge == shown) return;
  rewardParent->DestroyChildren();
  challenge = shown;
  evaluationTime = challenge->NextEvaluationDateTime();
  mapImage->SetSprite(challenge->Level()->Preview());
  mapText->SetText(challenge->DisplayName());
  const WeeklyChallenge::Reward& first = challenge->Reward1st();
  RewardPreview{rewardPosterTemplate, carRewardTemplate}.Show(first.RewardItem(), first.RewardValue(), rewardParent,
                                                              true);
  const auto& controller = WeeklyChallengeController::Instance;
  // Asks only when no rank is cached; later updates come from the controller.
  if (TimeKnown() && !controller->GetRankData(challenge->UniqueID())) controller->UpdateRank(*challenge);
}

void WeeklyChallengePoster::OnFrame() {
  if (!challenge) return;
  const Date now = game_controller::ServerTime();
  // A poster made before the time was known counts down from when it is.
  if (evaluationTime == Date() && TimeKnown()) evaluationTime = challenge->NextEvaluationDateTime();
  const bool closed = TimeKnown() && (!challenge->IsInsidePlayableTimeFrame() || evaluationTime <= now);
  if (!TimeKnown() || evaluationTime == Date() || closed) {
    timeText->SetText(kZeroTime);
    timeText->SetColor(shortTimeColor);
    // Repeats each frame until the controller has dropped the challenge, which is cheap as it only
    // raises flags.
    if (closed) WeeklyChallengeController::Instance->UpdateChallenges();
    return;
  }
  const engine::Duration left = evaluationTime - now;
  timeText->SetText(GameModeManager::FormatTimeDHMS(left));
  // The limit is one minute and is not included: 59 seconds left uses the short colour, exactly 60
  // the normal one.
  timeText->SetColor(left < WeeklyChallengeController::challengeShortTime ? shortTimeColor : normalTimeColor);
}

void WeeklyChallengePoster::ViewDetails() {
  if (!challenge) return;
  Analytics::Log("challenge_clicked_" + challenge->UniqueID());
  if (WeeklyChallengePosterController::Instance) WeeklyChallengePosterController::Instance->ViewDetails(challenge);
}

void WeeklyChallengeRewardPoster::Describe(engine::Schema<WeeklyChallengeRewardPoster>& schema) {
  using Self = WeeklyChallengeRewardPoster;
  schema.Field("title", &Self::title)
      .Field("message", &Self::message)
      .Field("rankText", &Self::rankText)
      .Field("rewardParent", &Self::rewardParent)
      .Field("rewardPosterTemplate", &Self::rewardPosterTemplate)
      .Field("carRewardTemplate", &Self::carRewardTemplate)
      .Field("button", &Self::button)
      .Field("collectedText", &Self::collectedText)
      .Field("closeButton", &Self::closeButton)
      .Action("OnButtonPress", &Self::OnButtonPress)
      .Action("ShowRanking", &Self::ShowRanking)
      .Action("Close", &Self::Close);
}

void WeeklyChallengeRewardPoster::Initialize(const RewardData& record) {
  // The page passes the same record every frame. Returning here keeps the popup, the button and
  // the collected text as the player left them.
  if (reward && reward->ChallengeID() == record.ChallengeID()) return;
  // The first child stays: it keeps the place of the picture.
  for (int i = rewardParent->ChildCount() - 1; i >= 1; --i) rewardParent->Child(i)->Destroy();
  reward = record;
  const auto& controller = WeeklyChallengeController::Instance;
  // A record can outlast its challenge. The title then falls back to the id, and no rank is asked
  // for.
  challenge = controller ? controller->GetChallenge(record.ChallengeID()) : nullptr;
  title->SetText(challenge ? challenge->DisplayName() : record.ChallengeID());
  UpdateRank(record.Rank());

  // Ranks 1 to 100 are rewarded; 0 and 101 are not.
  const bool rewarded = rank >= 1 && rank <= WeeklyChallengeController::maxRewardRank;
  message->SetText(rewarded ? "You have earned a reward!" : "Better luck next time!");
  if (rewarded) {
    RewardPreview{rewardPosterTemplate, carRewardTemplate}.Show(record.RewardItem(), record.RewardValue(), rewardParent,
                                                                false);
  }
  // Exactly one of three things shows: the button for a reward not yet taken, the text for one
  // that was, or the close button when there is none.
  button->SetActive(rewarded && !record.Collected());
  collectedText->SetActive(rewarded && record.Collected());
  // A poster with nothing to collect must not hold its place for ever.
  closeButton->SetActive(!rewarded);
  if (challenge && TimeKnown() && !controller->GetRankData(record.ChallengeID()))
    controller->UpdateRank(record.ChallengeID(), reward->UploadID());
}

void WeeklyChallengeRewardPoster::UpdateRank(int shownRank) {
  rank = shownRank;
  rankText->SetText("RANK: " + std::to_string(rank));
}

// The value is tested as well as the rank. The controller writes value 0 for a rank without a
// fixed reward, and pressing the button then closes the poster.
bool WeeklyChallengeRewardPoster::CanCollect() const {
  return rank >= 1 && rank <= WeeklyChallengeController::maxRewardRank && reward && reward->RewardValue() != 0;
}

// The pointer leads into the saved list and is good only until that list changes, so it is looked
// up for each use and not kept. It is null once the record has been removed.
WeeklyChallengeRewardPoster::RewardData* WeeklyChallengeRewardPoster::Saved() const {
  if (!reward) return nullptr;
  auto& records = GameManager::GenericSave().FinishedChallenges();
  const auto found = std::ranges::find(records, reward->ChallengeID(), &RewardData::ChallengeID);
  return found == records.end() ? nullptr : &*found;
}

void WeeklyChallengeRewardPoster::OnFrame() {
  if (!reward || !TimeKnown()) return;
  const RewardData* saved = Saved();
  // A record missing from the save counts as collected, so its poster can go too.
  const bool collected = !saved || saved->Collected();
  // Without its challenge a record has no calendar: it goes once it has been collected.
  const bool over = !challenge || challenge->NextCloseDateTime() < game_controller::ServerTime();
  if (collected && over) Close();
}

void WeeklyChallengeRewardPoster::Close() {
  if (!reward) return;
  // Copied first, because the reset below destroys the record that holds it. Emptying the poster
  // also lets Initialize accept the next record.
  const std::string id = reward->ChallengeID();
  reward.reset();
  challenge = nullptr;
  if (WeeklyChallengeController::Instance) WeeklyChallengeController::Instance->OnFinishedChallengeClosed(id);
}

void WeeklyChallengeRewardPoster::OnButtonPress() { CanCollect() ? ShowCollectPopup() : Close(); }

void WeeklyChallengeRewardPoster::ShowCollectPopup() {
  const auto& page = WeeklyChallengePosterController::Instance;
  // Without a popup to confirm in, the reward is collected at once.
  if (!page || !page->RewardPopup()) return Collect();
  // The popup can outlive the poster, so the callback holds a reference that it can test.
  const Ref self = this;
  page->RewardPopup()->Open(*reward, [self] {
    if (!self) return;
    // Tested again, because the poster may have been closed while the popup was open. Close then
    // finds no reward and does nothing.
    self->CanCollect() ? self->Collect() : self->Close();
  });
}

void WeeklyChallengeRewardPoster::Collect() {
  RewardData* saved = Saved();
  // These tests keep a reward from being paid twice, for instance when the saved record was marked
  // after the popup opened.
  if (!CanCollect() || !saved || saved->Collected()) return;
  SoundManager::upgrade_sound();
  if (const auto item = TradeableObject::GetTradeableObject(reward->RewardItem()))
    item->AddAmount(reward->RewardValue());
  // Both copies are marked: the saved one is written to disk and read by OnFrame, the other
  // belongs to this poster. This comes before the saves, so the stored record is already
  // collected.
  saved->OnCollect();
  reward->OnCollect();
  button->SetActive(false);
  collectedText->SetActive(true);
  GameManager::Save();
  engine::Prefs::Save();

  const auto counters = shop_GUI::Instance;
  // Only the flying icons depend on the counters; the amount was added above.
  if (counters && reward->RewardItem() == InappItem::GOLD) {
    effect_earning::spawn_GUI(effect_earning::TYPE::GOLD, &Owner(), counters->icon_gold, reward->RewardValue());
  } else if (counters && reward->RewardItem() == InappItem::COIN) {
    effect_earning::spawn_GUI(effect_earning::TYPE::COIN, &Owner(), counters->icon_coin, reward->RewardValue());
  }
  Analytics::Log("challenge_reward_collect");
}

// The board of the run that was rewarded, not that of the present week.
void WeeklyChallengeRewardPoster::ShowRanking() {
  if (!reward) return;
  HomeManager& home = *HomeManager::Instance;
  home.OpenRanking(title->GetText(), reward->UploadID(), home.LevelSelectorPanel(), RankingType::Challenge);
}

void WeeklyChallengeRewardPoster::OnDisable() {
  if (IAPManager::Instance && IAPManager::IsPendingPurchase) IAPManager::FinishTransaction();
}

void WeeklyChallengePosterController::Describe(engine::Schema<WeeklyChallengePosterController>& schema) {
  using Self = WeeklyChallengePosterController;
  schema.Field("waitMessage", &Self::waitMessage)
      .Field("updateMessage", &Self::updateMessage)
      .Field("noChallengeMessage", &Self::noChallengeMessage)
      .Field("noChallengeMessageText", &Self::noChallengeMessageText)
      .Field("rewardPoster0", &Self::rewardPoster0)
      .Field("rewardPoster1", &Self::rewardPoster1)
      .Field("poster0", &Self::poster0)
      .Field("poster1", &Self::poster1)
      .Field("rewardPopup", &Self::rewardPopup);
}

bool WeeklyChallengePosterController::IsVersionAllowed() {
  // An equal version is allowed: with a minimum of 120, bundle 120 passes and 119 does not.
  return HomeManager::BundleID() >= Database::GetInt("Challenge_min_version");
}

void WeeklyChallengePosterController::ViewDetails(const Ref<WeeklyChallenge>& challenge) {
  HomeManager::Instance->OpenWeeklyChallenges(challenge);
}

// The wait and update messages are not in the list, because OnFrame sets them itself right after.
void WeeklyChallengePosterController::HideAll() {
  for (engine::Object* shown :
       {&rewardPoster0->Owner(), &rewardPoster1->Owner(), &poster0->Owner(), &poster1->Owner(), &*noChallengeMessage}) {
    shown->SetActive(false);
  }
}

void WeeklyChallengePosterController::OnFrame() {
  const auto& controller = WeeklyChallengeController::Instance;
  // A running reward pass counts as not ready, so the page does not show records and open
  // challenges that are about to change. The time is tested first, since it also covers a missing
  // controller.
  const bool ready = TimeKnown() && !controller->IsUpdatingRewards();
  if (!ready || !IsVersionAllowed()) {
    HideAll();
    // One of the two messages shows: waiting comes first, and the update notice appears only when
    // all is ready but the version is too old.
    waitMessage->SetActive(!ready);
    updateMessage->SetActive(ready);
    return;
  }
  waitMessage->SetActive(false);
  updateMessage->SetActive(false);

  const auto& records = GameManager::GenericSave().FinishedChallenges();
  // The data is passed as a function and fetched only for a poster that is shown, so records[1] is
  // not touched when there is one record.
  const auto place = [](const auto& poster, bool shown, const auto& what) {
    poster->Owner().SetActive(shown);
    if (shown) poster->Initialize(what());
  };
  place(
      rewardPoster0, !records.empty(), [&]() -> const auto& { return records[0]; });
  place(
      rewardPoster1, records.size() >= 2, [&]() -> const auto& { return records[1]; });
  const int open = controller->ActiveChallengeCount();
  // Finished challenges take places from open ones, crosswise. With one record and two open
  // challenges, rewardPoster0 and poster0 show and poster1 is hidden; with two records both open
  // posters are hidden. The reward posters must be placed first, since their state is read here.
  place(poster0, open >= 1 && !rewardPoster1->Owner().IsActive(), [&] { return controller->GetActiveChallenge(0); });
  place(poster1, open >= 2 && !rewardPoster0->Owner().IsActive(), [&] { return controller->GetActiveChallenge(1); });

  const bool empty = !rewardPoster0->Owner().IsActive() && !rewardPoster1->Owner().IsActive() &&
                     !poster0->Owner().IsActive() && !poster1->Owner().IsActive();
  noChallengeMessage->SetActive(empty);
  if (!empty) return;
  // Nothing else asks again when the next one opens.
  if (std::ranges::any_of(controller->Challenges(), &WeeklyChallenge::IsInsidePlayableTimeFrame))
    controller->UpdateChallenges();
  Date start;
  // The condition runs before either text is built, so start is already filled when the countdown
  // uses it. If nothing is coming, start holds the largest date and is not used.
  noChallengeMessageText->SetText(controller->GetNextAvailableChallenge(start)
                                      ? "No challenges at this time.\nNext starts in " +
                                            GameModeManager::FormatTimeDHMS(start - game_controller::ServerTime())
                                      : "No challenges at this time.\nPlease check back later!");
}

void WeeklyChallengeButtonAnimator::Describe(engine::Schema<WeeklyChallengeButtonAnimator>& schema) {
  schema.Field("button", &WeeklyChallengeButtonAnimator::button)
      .Field("animatedObject", &WeeklyChallengeButtonAnimator::animatedObject);
}

void WeeklyChallengeButtonAnimator::OnFrame() {
  const auto& controller = WeeklyChallengeController::Instance;
  // A record still waiting is reason enough to draw attention, even with no challenge open.
  const bool something = controller && (controller->ActiveChallengeCount() > 0 ||
                                        !GameManager::GenericSave().FinishedChallenges().empty());
  // The tab is out of sight while another panel is open.
  animatedObject->SetActive(button && button->Owner().IsActiveInTree() && button->IsInteractable() && TimeKnown() &&
                            !WeeklyChallengeScreen::IsOpen() && !WeeklyChallengePosterController::IsOpen() &&
                            WeeklyChallengePosterController::IsVersionAllowed() && something);
}
