/*
 * Shows the rewards for time played in a day, as a ladder of posters with a progress bar and a
 * button with a countdown. DailyUserTimeManager owns the rungs, the time played and the
 * collecting; the classes here read it and pass presses on to it. The popup fills its posters when
 * it is enabled and again whenever the manager reports a change of state. A poster collects by its
 * index, and the manager's report of what was collected starts the coin or gold effect.
 */
#include "economy/rewards/daily_session_time.h"

#include "ads/ad_manager.h"
#include "economy/counters/effect_earning.h"
#include "economy/counters/shop_gui.h"
#include "economy/items/gem.h"
#include "economy/rewards/daily_user_time_manager.h"
#include "economy/wallet/purchase.h"
#include "engine/content/schema.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "server/analytics.h"
#include "server/database.h"
#include "shell/game_controller.h"
#include "store/lootbox.h"

using Brenwick::AdManagement::AdManager;
using engine::Ref;

ENGINE_COMPONENT(SessionTimeReward);
ENGINE_COMPONENT(DailySessionTimePopup);
ENGINE_COMPONENT(DailySessionTimeButton);

namespace {

// The manager may not exist yet, so the entry points test this for null before they use it.
// IsCollectReady, ShowsGem and GetCurrentFill rely on their callers having done so.
const Ref<DailyUserTimeManager>& Manager() { return DailyUserTimeManager::Instance; }

}  // namespace

void SessionTimeReward::Describe(engine::Schema<SessionTimeReward>& schema) {
  schema.Field("backgroundImage", &SessionTimeReward::backgroundImage)
      .Field("normalBackgroundSprite", &SessionTimeReward::normalBackgroundSprite)
      .Field("collectBackgroundSprite", &SessionTimeReward::collectBackgroundSprite)
      .Field("collectButton", &SessionTimeReward::collectButton)
      .Field("collectButtonNoAd", &SessionTimeReward::collectButtonNoAd)
      .Field("videoIcon", &SessionTimeReward::videoIcon)
      .Field("timeText", &SessionTimeReward::timeText)
      .Optional("collectedMark", &SessionTimeReward::collectedMark)
      .Optional("waitingMark", &SessionTimeReward::waitingMark)
      .Field("engineGO", &SessionTimeReward::engineGO)
      .Field("engineAmountText", &SessionTimeReward::engineAmountText)
      .Field("nitroGO", &SessionTimeReward::nitroGO)
      .Field("nitroAmountText", &SessionTimeReward::nitroAmountText)
      .Field("goldGO", &SessionTimeReward::goldGO)
      .Field("goldAmountText", &SessionTimeReward::goldAmountText)
      .Field("coinGO", &SessionTimeReward::coinGO)
      .Field("coinAmountText", &SessionTimeReward::coinAmountText)
      .Field("helmetGO", &SessionTimeReward::helmetGO)
      .Field("helmetAmountText", &SessionTimeReward::helmetAmountText)
      .Field("gemGO", &SessionTimeReward::gemGO)
      .Field("gemImage", &SessionTimeReward::gemImage)
      .Field("gemAmountText", &SessionTimeReward::gemAmountText)
      .Field("lootboxGO", &SessionTimeReward::lootboxGO)
      .Field("lootboxImage", &SessionTimeReward::lootboxImage)
      .Field("lootboxAmountText", &SessionTimeReward::lootboxAmountText)
      .Field("targetFill", &SessionTimeReward::targetFill)
      .Action("Collect", &SessionTimeReward::Collect)
      .Action("CollectNoAd", &SessionTimeReward::CollectNoAd);
}

// Sets up the poster for one rung. The index and the item are stored before the short overload is
// called, because it reads the index for the marks and the item for the gem's picture. A null item
// is allowed and leaves all the item groups hidden.
void SessionTimeReward::Initialize(int rewardIndex, bool collectReady, int minutes, Ref<TradeableObject> item,
                                   int amount, bool showGem) {
  index = rewardIndex;
  tradeable = std::move(item);
  // Without an item this is merely the zero value of the enum, which may belong to a real kind.
  // That is why the tests below also ask for tradeable.
  const InappItem kind = tradeable ? tradeable->InappItem() : InappItem{};
  // Gems and lootboxes are recognised by type, since each has several ids; the other groups stand
  // for one id each.
  const bool gem = static_cast<bool>(tradeable.As<Gem>());
  const auto lootbox = tradeable.As<Lootbox>();
  isLootbox = static_cast<bool>(lootbox);
  Initialize(collectReady, showGem);
  timeText->SetText(engine::Format("{} MIN", minutes));

  using enum InappItem;
  engineGO->SetActive(tradeable && kind == ENGINEBOOSTER);
  nitroGO->SetActive(tradeable && kind == NITROBOOSTER);
  goldGO->SetActive(tradeable && kind == GOLD);
  coinGO->SetActive(tradeable && kind == COIN);
  helmetGO->SetActive(tradeable && kind == HELMET);
  gemGO->SetActive(gem);
  lootboxGO->SetActive(isLootbox);
  if (lootbox) lootboxImage->SetSprite(lootbox->Sprite());
  lootboxAmountText->SetText("x1");
  const std::string times = engine::Format("x{}", amount);
  // The amount goes into all six texts, because the groups switched above decide which of them is
  // seen.
  for (const Label& text :
       {engineAmountText, nitroAmountText, goldAmountText, coinAmountText, helmetAmountText, gemAmountText}) {
    text->SetText(times);
  }
}

void SessionTimeReward::Initialize(bool collectReady, bool showGem) {
  backgroundImage->SetSprite(collectReady ? collectBackgroundSprite : normalBackgroundSprite);
  // This setting chooses between the two collect buttons: a ready reward shows exactly one of
  // them, and a reward that is not ready shows neither.
  const bool video = Database::GetInt("daily_reward_video_on") == 1;
  collectButton->SetActive(collectReady && video);
  collectButtonNoAd->SetActive(collectReady && !video);
  // Rewards are collected in order, so one index is enough to mark them all. If the last collected
  // is 2, posters 0, 1 and 2 carry the mark.
  const bool collected = index <= DailyUserTimeManager::LastRewardCollected();
  if (collectedMark) collectedMark->SetActive(collected);
  if (waitingMark) waitingMark->SetActive(!collected && !collectReady);
  if (const auto gem = tradeable.As<Gem>()) {
    // The gem stays a surprise behind the default picture until its reward is ready or the popup
    // allows it to be shown.
    gemImage->SetSprite(collectReady || showGem ? gem->Sprite() : Gem::DefaultSprite());
  }
}

void SessionTimeReward::OnFrame() {
  // Asked in each frame, because a video can become available or run out while the popup is open.
  if (collectButton->IsActive()) {
    videoIcon->SetActive(AdManager::AdsEnabled() && AdManager::Instance->CanShowRewarded());
  }
}

void SessionTimeReward::Collect() {
  if (!Manager()) return;
  // Drops the handler of the poster pressed before, which would otherwise start its own effect for
  // this reward. The new handler is added before Collect, so that it is in place even if the
  // report comes at once.
  DailyUserTimeManager::OnRewardCollected.Clear();
  DailyUserTimeManager::OnRewardCollected.Add(this, &SessionTimeReward::OnCollected);
  Manager()->Collect(index);
  AfterCollect();
}

void SessionTimeReward::CollectNoAd() {
  if (!Manager()) return;
  DailyUserTimeManager::OnRewardCollected.Clear();
  DailyUserTimeManager::OnRewardCollected.Add(this, &SessionTimeReward::OnCollected);
  Manager()->CollectNoAd(index);
  AfterCollect();
}

void SessionTimeReward::AfterCollect() {
  // Reported from 1 upwards: the first poster, with index 0, sends "1".
  Analytics::Log("day_session_collect", "reward_id", std::to_string(index + 1));
  if (!isLootbox) return;
  // A lootbox leads on to its place in the store, so the popup is hidden to clear the view.
  OpenStoreAt(StoreMenu::ScrollTarget::LootboxShop);
  if (DailySessionTimePopup::Instance) DailySessionTimePopup::Instance->Owner().SetActive(false);
}

// Starts the flying effect for coins and gold and ignores other kinds. It adds nothing to the
// wallet itself, and without counters there is no icon to fly to, so it does nothing.
void SessionTimeReward::OnCollected(InappItem item, int amount) {
  if (!shop_GUI::Instance) return;
  using enum effect_earning::TYPE;
  if (item == InappItem::COIN) effect_earning::spawn_GUI(COIN, collectButton, shop_GUI::Instance->icon_coin, amount);
  if (item == InappItem::GOLD) effect_earning::spawn_GUI(GOLD, collectButton, shop_GUI::Instance->icon_gold, amount);
}

void DailySessionTimePopup::Describe(engine::Schema<DailySessionTimePopup>& schema) {
  schema.Field("timeProgressImage", &DailySessionTimePopup::timeProgressImage)
      .Field("timeIndicatorText", &DailySessionTimePopup::timeIndicatorText)
      .Field("posters", &DailySessionTimePopup::posters);
}

// A rung can be collected when it is the next in line, the ladder is not finished and the time
// played has reached it. For a rung at 600 seconds, a UserTime of 600 is enough and 599 is not.
// Needs a manager.
bool DailySessionTimePopup::IsCollectReady(int index) const {
  const DailyUserTimeManager& manager = *Manager();
  return index == manager.NextReward() && manager.HasRewardsLeft() &&
         DailyUserTimeManager::UserTime >= manager.Rung(index).Seconds();
}

bool DailySessionTimePopup::ShowsGem(int index) const {
  // A gem is revealed as soon as the rung before it is reached, even if that one is not collected
  // yet. The first test keeps rung 0 from asking for rung -1.
  return index > 0 && DailyUserTimeManager::UserTime >= Manager()->Rung(index - 1).Seconds();
}

void DailySessionTimePopup::OnEnable() {
  Instance = this;
  if (!Manager()) return Owner().SetActive(false);
  DailyUserTimeManager::OnRewardStateChanged.Add(this, &DailySessionTimePopup::UpdateRewards);
  // Changes made while the popup was hidden were not heard, so the posters are filled anew at each
  // opening.
  Fill();
}

// Every poster from its resolved rung: at a daily reset the items and marks may all have changed.
void DailySessionTimePopup::Fill() {
  const DailyUserTimeManager& manager = *Manager();
  // The shorter list sets the limit: a poster without a rung stays as it was, and a rung without a
  // poster is not shown.
  for (int i = 0; i < std::min(engine::Count(posters), manager.RewardCount()); ++i) {
    // May be null, in which case the poster gets no item and an amount of 0.
    const DailyUserTimeManager::FixReward* reward = manager.GetRewardItem(i);
    posters[i]->Initialize(i, IsCollectReady(i), manager.Rung(i).minutes, reward ? reward->Tradeable() : nullptr,
                           reward ? reward->amount : 0, ShowsGem(i));
  }
}

void DailySessionTimePopup::OnDisable() {
  // Undoes the Add in OnEnable; otherwise handlers would pile up with each opening and a hidden
  // popup would go on refilling its posters.
  DailyUserTimeManager::OnRewardStateChanged.Remove(this, &DailySessionTimePopup::UpdateRewards);
}

void DailySessionTimePopup::UpdateRewards() {
  if (Manager()) Fill();
}

void DailySessionTimePopup::OnFrame() {
  if (!Manager()) return;
  const DailyUserTimeManager& manager = *Manager();
  const int last = DailyUserTimeManager::LastRewardCollected();
  const int next = manager.NextReward();
  const bool lastInLadder = last >= 0 && last < manager.RewardCount();
  const bool nextInLadder = next >= 0 && next < manager.RewardCount();
  // Before the first reward is collected there is no last rung, so the bar's stretch starts at 0
  // seconds.
  const float lastSeconds = lastInLadder ? manager.Rung(last).Seconds() : 0;
  const float nextSeconds = nextInLadder ? manager.Rung(next).Seconds() : 1;
  timeProgressImage->SetFillAmount(GetCurrentFill(last, lastSeconds, next, nextSeconds));
  timeIndicatorText->SetText(engine::Format(timeString, manager.TimeLeftFormatted()));
}

// Posters need not stand in proportion to their minutes, so the bar runs from one poster's fill to
// the next one's. Say the last rung is at 600 seconds with a fill of 0.2 and the next at 1200 with
// 0.5: a time of 900 gives a progress of 0.5 and a result of 0.35.
float DailySessionTimePopup::GetCurrentFill(int lastRewardIndex, float lastSeconds, int nextRewardIndex,
                                            float nextSeconds) const {
  // Until the server's time is known the bar stays empty.
  if (!game_controller::TimeInitialized) return 0;
  // Rounding makes the bar move in steps of whole seconds.
  const float time = std::nearbyint(DailyUserTimeManager::UserTime);
  const float span = nextSeconds - lastSeconds;
  // Two rungs at the same time would divide by zero, so they give no progress. The clamp holds the
  // bar at the next poster while its reward waits to be collected, however long the player goes
  // on.
  const float progress = span == 0 ? 0 : std::clamp((time - lastSeconds) / span, 0.0f, 1.0f);
  const auto fillOf = [&](int index, float fallback) {
    // A rung that has no poster uses the fallback: 0 as the start of the stretch, 1 as its end.
    return engine::HasIndex(posters, index) ? posters[index]->TargetFill() : fallback;
  };
  const float from = lastRewardIndex < 0 ? 0 : fillOf(lastRewardIndex, 0);
  const float to = nextRewardIndex >= Manager()->RewardCount() ? 1 : fillOf(nextRewardIndex, 1);
  return from + progress * (to - from);
}

void DailySessionTimeButton::Describe(engine::Schema<DailySessionTimeButton>& schema) {
  schema.Field("infoPopup", &DailySessionTimeButton::infoPopup)
      .Field("button", &DailySessionTimeButton::button)
      .Field("readyMarker", &DailySessionTimeButton::readyMarker)
      .Field("buttonImage", &DailySessionTimeButton::buttonImage)
      .Field("buttonText", &DailySessionTimeButton::buttonText)
      .Field("closedSprite", &DailySessionTimeButton::closedSprite)
      .Field("openedSprite", &DailySessionTimeButton::openedSprite)
      .Action("OnButtonClick", &DailySessionTimeButton::OnButtonClick);
}

void DailySessionTimeButton::OnCreate() {
  Instance = this;
  infoPopup->SetActive(false);
}

void DailySessionTimeButton::OnFrame() {
  const auto& manager = Manager();
  // The order matters: the manager is tested for null before it is asked about rewards. The early
  // return below then protects the remaining lines in the same way.
  const bool shown = game_controller::TimeInitialized && manager && manager->HasRewardsLeft();
  button->SetActive(shown);
  if (!shown) return;
  const bool ready = manager->RewardReady();
  // The countdown is written again only when its second changes.
  if (const int64_t left = manager->SecondsLeft().value_or(-1); left != shownLeft) {
    // When SecondsLeft is empty, -1 stands in for it, so that state is not written again in each
    // frame either.
    buttonText->SetText(manager->TimeLeftFormatted());
    shownLeft = left;
  }
  buttonImage->SetSprite(ready ? openedSprite : closedSprite);
  readyMarker->SetActive(ready);
}

void DailySessionTimeButton::OnButtonClick() {
  infoPopup->SetActive(true);
  Analytics::Log("day_session_click");
}
