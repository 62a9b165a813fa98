/*
 * Runs a wheel of prize cards that is spun free once a timer has run out, or after a rewarded
 * video. Both ways end in the Spin routine, which draws the winning card, books its prize in
 * Prefs, rolls the highlight to it and pays through PayOwed. The card in `owed` and the booked
 * text stand for the same debt: the card serves while the screen lives, the text lets
 * PayBookedPrize settle it later. The target time is kept in memory and in Prefs, and OnFrame
 * turns it into the countdown and the choice of button.
 */
#include "economy/rewards/spinning_wheel_screen.h"

#include "ads/ad_manager.h"
#include "economy/counters/shop_gui.h"
#include "economy/items/gem.h"
#include "economy/wallet/money_handler.h"
#include "engine/audio/audio_source.h"
#include "engine/content/schema.h"
#include "engine/content/template.h"
#include "engine/core/enum.h"
#include "engine/core/random.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "engine/storage/prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "race/game_mode_manager.h"
#include "server/analytics.h"
#include "shell/audio/sound_manager.h"
#include "shell/effects/gui_fx.h"
#include "shell/popups/generic_info_popup.h"
#include "vehicle/boosters/booster.h"
#include "vehicle/skills/skill_card.h"

using Brenwick::AdManagement::AdManager;
using Brenwick::Boosters::Booster;
using Brenwick::Boosters::UpgradeBooster;
using engine::Date;
using engine::Duration;
using engine::Log;
using engine::Ref;

ENGINE_COMPONENT(SpinningWheelScreen);

namespace {

constexpr auto kTargetTimeKey = "SpinningWheelTargetTime";
// The prize of the running spin until it is paid: its item's name and its amount, "COIN 500".
constexpr auto kBookedPrizeKey = "SpinningWheelPrize";

// Gives the first booster that fits, or null, so callers must test the result. Entries of the list
// must not be null, since each is dereferenced for the test.
Ref<Booster> FirstBooster(const std::vector<Ref<Booster>>& boosters, const std::function<bool(const Booster&)>& fits) {
  const auto found = std::ranges::find_if(boosters, [&](const Ref<Booster>& booster) { return fits(*booster); });
  return found == boosters.end() ? nullptr : *found;
}

// Upgrade boosters are told apart by the line they upgrade, so the cast passes over other kinds
// before the lines are compared.
Ref<Booster> UpgradeBoosterOf(const std::vector<Ref<Booster>>& boosters, UpgradeIdentifier line) {
  return FirstBooster(boosters, [line](const Booster& booster) {
    const auto* upgrade = dynamic_cast<const UpgradeBooster*>(&booster);
    return upgrade && upgrade->Upgrade() == line;
  });
}

Ref<Booster> BoosterOf(const std::vector<Ref<Booster>>& boosters, InappItem item) {
  return FirstBooster(boosters, [item](const Booster& booster) { return booster.InappItem() == item; });
}

// Into the stocks. A gem prize goes to a gem drawn from `gems`, which is returned.
Ref<Gem> PayPrize(InappItem item, int amount, const std::vector<Ref<Booster>>& boosters,
                  const std::vector<Ref<Gem>>& gems) {
  using enum InappItem;
  // A booster that the list lacks leaves the stocks as they were.
  const auto addTo = [amount](const Ref<Booster>& booster) {
    if (booster) booster->AddAmount(amount);
  };
  switch (item) {
    case GOLD:
      // A balance near the top of the range stays at the limit instead of wrapping round to a
      // negative one.
      MoneyHandler::SetGolds(engine::SaturatingAdd(MoneyHandler::Golds(), amount));
      break;
    case COIN:
      MoneyHandler::SetCoins(engine::SaturatingAdd(MoneyHandler::Coins(), amount));
      break;
    case GEM: {
      // There is nothing to draw from an empty list, so no gem is paid and the caller gets null.
      if (gems.empty()) return nullptr;
      const Ref<Gem> gem = engine::Random::Pick(gems);
      Log::Info("{}Bent", gem->AssetName());
      gem->AddAmount(amount);
      return gem;
    }
    case ENGINEBOOSTER:
      addTo(UpgradeBoosterOf(boosters, UpgradeIdentifier::Engine));
      break;
    case SUSPENSIONBOOSTER:
      addTo(UpgradeBoosterOf(boosters, UpgradeIdentifier::Suspension));
      break;
    case CONTROLBOOSTER:
      addTo(UpgradeBoosterOf(boosters, UpgradeIdentifier::Control));
      break;
    case SHIELDBOOSTER:
      if (const auto shield = BoosterOf(boosters, SHIELDBOOSTER)) Log::Info("{}bent", shield->AssetName());
      // The shield differs from the cases below by its log line alone and is paid with them,
      // looked up by its item.
      [[fallthrough]];
    case NITROBOOSTER:
    case FUELREFILLBOOSTER:
    case REVIVEBOOSTER:
      addTo(BoosterOf(boosters, item));
      break;
    default:
      break;
  }
  return nullptr;
}

}  // namespace

void SpinningWheelScreen::Describe(engine::Schema<SpinningWheelScreen>& schema) {
  schema.Inherit<CardRollScreen>()
      .Field("RewardPopup", &SpinningWheelScreen::RewardPopup)
      .Field("rewardIMG", &SpinningWheelScreen::rewardIMG)
      .Field("rewardAmountTxt", &SpinningWheelScreen::rewardAmountTxt)
      .Optional("winAudio", &SpinningWheelScreen::winAudio)
      .Field("CountDownGO", &SpinningWheelScreen::CountDownGO)
      .Field("freeButtonGO", &SpinningWheelScreen::freeButtonGO)
      .Field("adButtonGO", &SpinningWheelScreen::adButtonGO)
      .Field("timeCountDownTxT", &SpinningWheelScreen::timeCountDownTxT)
      .Optional("pointer", &SpinningWheelScreen::pointer)
      .Action("rollRewardWithNoAd", &SpinningWheelScreen::rollRewardWithNoAd)
      .Action("RollRewardWithAd", &SpinningWheelScreen::RollRewardWithAd)
      .Action("CloseFinishPanel", &SpinningWheelScreen::CloseFinishPanel);
}

// One text for every locale, in whole seconds: "2026-03-04T10:30:00".
std::optional<Date> SpinningWheelScreen::StoredTargetTime() {
  const std::string text = engine::Prefs::GetString(kTargetTimeKey);
  if (text.empty()) return std::nullopt;
  const std::optional<Date> date = Date::Parse(text);
  // A missing text is normal and passes silently, while one that does not parse is logged. Both
  // give nullopt, which OnFirstFrame replaces with the current time.
  if (!date) Log::Warning("Fortune Wheel: unreadable target time \"{}\"", text);
  return date;
}

void SpinningWheelScreen::StoreTargetTime(Date target) {
  // The remainder of the division is the fraction of a second, which the text cannot hold:
  // 10:30:00.7 is stored as 10:30:00. The stored time can therefore be slightly earlier than the
  // one in memory, never later.
  const Date whole(target.Ticks() - target.Ticks() % Duration::kTicksPerSecond, target.GetKind());
  engine::Prefs::SetString(kTargetTimeKey, whole.ToString());
}

bool SpinningWheelScreen::CanShowVideo() {
  return AdManager::Instance && AdManager::Instance->CanShowRewarded() && !AdManager::Instance->IsShowingAd();
}

void SpinningWheelScreen::OnCreate() {
  // These lists serve the prizes of this screen's own spins. PayBookedPrize is static and fetches
  // its own.
  boosters = Booster::All();
  gems = Gem::All();
}

void SpinningWheelScreen::OnEnable() {
  Instance = this;
  // Each card counts for 9, so eight cards give 72. The button is active only while the summed
  // levels are below that.
  maxLevel = engine::Count(cards) * 9;
  if (popup) popup->Close();
  fxImage->Owner().SetActive(false);
  currentLevel = 0;
  for (const auto& card : cards) currentLevel += card->skill ? card->skill->Level() : 0;
  // Levels of 2, 0 and 1 make a currentLevel of 3, which adds three increments to the base price.
  currentPrice = skillPriceBase + currentLevel * skillPriceIncrement;
  buttonText->SetText(MoneyHandler::FormatMoney(currentPrice));
  button->SetActive(currentLevel < maxLevel);
  Analytics::Log("skill_screen_open");
}

void SpinningWheelScreen::OnFirstFrame() {
  isRolling = false;
  // On first use the target becomes the present, so the free spin is due at once. The value is
  // then read back, so memory holds the same whole second as the store.
  if (!StoredTargetTime()) StoreTargetTime(Date::Now());
  targetTime = StoredTargetTime().value_or(Date::Now());
  timeCounter = targetTime - Date::Now();
  if (timeCounter > Duration()) adButtonGO->SetActive(CanShowVideo());
}

void SpinningWheelScreen::OnFrame() {
  TurnPointer();
  if (timeCounter > Duration()) {
    CountDownGO->SetActive(true);
    freeButtonGO->SetActive(false);
    adButtonGO->SetActive(!isRolling);
    // The rest is taken from the clock and not summed from frames, so time spent with the screen
    // shut counts as well.
    timeCounter = targetTime - Date::Now();
    timeCountDownTxT->SetText(GameModeManager::FormatTimeHMS(timeCounter));
  }
  // This is a second test and not an else, because the counter may just have reached zero above.
  // The frame in which the wait ends then shows the free button already.
  if (timeCounter <= Duration()) {
    CountDownGO->SetActive(false);
    adButtonGO->SetActive(false);
    freeButtonGO->SetActive(!isRolling);
  }
}

void SpinningWheelScreen::TurnPointer() {
  const Ref<SkillCard>& card = SkillCard::selected;
  // The selected card is shared by everything that uses SkillCard, so the pointer follows it only
  // when it belongs to this wheel.
  if (!pointer || !card || std::ranges::find(cards, card) == cards.end()) return;
  const engine::Vec2 to = card->Owner().Position() - pointer->Position();
  // atan2 measures from the x axis, and taking off 90 makes rotation 0 point along positive y. A
  // card at (0, 1) from the pointer gives 90 - 90 = 0, one at (1, 0) gives -90.
  const float target = std::atan2(to.y, to.x) * 180 / std::numbers::pi_v<float> - 90;
  // Picks the shorter way round, between -180 and 180 degrees: from 170 to -170 the difference of
  // -340 becomes a turn of 20.
  const float turn = std::remainder(target - pointer->Rotation(), 360.0f);
  // At 60 frames a second each frame covers 45/60, or three quarters, of what is left. The cap at
  // 1 keeps a long frame from swinging past the card.
  pointer->SetRotation(pointer->Rotation() + turn * std::min(1.0f, engine::Time::RealDelta() * 45));
}

void SpinningWheelScreen::OnDisable() {
  // Leaving in the middle of a spin: its prize is paid, and the panel is as after one.
  if (std::exchange(isRolling, false)) {
    // The routine is stopped first so that it cannot resume on a closed screen. The steps it would
    // have taken at its end are then done here.
    spin.Stop();
    PayOwed();
    if (SkillCard::selected) SkillCard::selected->Deselect();
    SetShowBackButton(true);
  }
  DestroyUpgradeFX();
}

// Paying empties `owed`, so a spin that goes on after the focus returns finds nothing left to pay
// and still shows its prize.
void SpinningWheelScreen::OnFocus(bool focused) {
  // The app may never come back, and the spin has been used up.
  if (!focused) PayOwed();
}

void SpinningWheelScreen::rollRewardWithNoAd() {
  if (isRolling || timeCounter > Duration()) return;
  spin = StartRoutine(Spin(true));
}

void SpinningWheelScreen::RollRewardWithAd() {
  Log::Info("RollReward");
  const auto& ads = AdManager::Instance;
  if (ads && ads->IsShowingAd()) return Log::Error("Fortune Wheel: AdManager is already showing an ad!");
  if (!ads || !ads->CanShowRewarded()) return Log::Error("Fortune Wheel: AdManager cant show ad!");
  // Listeners left from an earlier request are dropped before the new one, so they do not answer
  // for this video.
  ads->OnRewardEarnedEvent.Clear();
  ads->OnRewardedCancelledEvent.Clear();
  ads->ShowRewarded(this, [this](int amount) { StartRollingWithAD(amount); });
}

void SpinningWheelScreen::StartRollingWithAD(int /*amount*/) {
  if (AdManager::Instance) AdManager::Instance->OnRewardEarnedEvent.Clear();
  // A second routine would overwrite `owed` and `spin` of the one still running.
  if (isRolling) return;
  spin = StartRoutine(Spin(false));
}

engine::Routine SpinningWheelScreen::Spin(bool free) {
  // Checked before anything is changed: leaving later would use up the free spin and keep
  // `isRolling` set.
  if (cards.empty()) {
    Log::Error("Fortune Wheel: there are no cards");
    co_return;
  }
  isRolling = true;
  SetShowBackButton(false);
  // The wait starts with the spin and not with its end, so leaving halfway does not give the free
  // spin back. A spin for a video leaves the target as it was.
  if (free) {
    CountDownGO->SetActive(true);
    targetTime = Date::Now() + freeSpinInterval;
    timeCounter = targetTime - Date::Now();
    StoreTargetTime(targetTime);
    Log::Info("Target Time:{}Current time{}", engine::Prefs::GetString(kTargetTimeKey), Date::Now().ToString());
  }
  freeButtonGO->SetActive(false);
  adButtonGO->SetActive(false);
  DestroyUpgradeFX();

  // The result is settled before the wheel moves, and the roll below only shows it. That is why
  // the prize can be booked in advance.
  const int target = engine::Random::Int(0, engine::Count(cards));
  owed = engine::At(cards, target);
  // The spin is spent and its prize booked in one write: an app closed before the wheel stops still gets it.
  engine::Prefs::SetString(kBookedPrizeKey, engine::Format("{} {}", engine::EnumName(owed->item), owed->amount));
  engine::Prefs::Save();
  co_await SkillCard::Roll(cards, target, rollItemsSlow, highlightAudio);
  const SkillCard& winner = *engine::At(cards, target);
  PayOwed();
  if (winAudio) SoundManager::play_scale(winAudio, 1);

  CreateUpgradeFX(winner);
  co_await engine::RealSeconds(1);

  engine::At(cards, target)->Deselect();
  currentLevel = 0;
  RewardPopup->SetActive(true);
  // A gem prize shows the gem that was drawn, not the card's own picture. With no gem drawn yet,
  // the card's picture serves.
  rewardIMG->SetSprite(winner.item == InappItem::GEM && selectedGem ? selectedGem->Sprite()
                                                                    : winner.iconImage->GetSprite());
  rewardAmountTxt->SetText(engine::Format("x{}", winner.amount));
  ShowSpinButtons(free);
  SetShowBackButton(true);
  isRolling = false;
}

void SpinningWheelScreen::ShowSpinButtons(bool afterFreeSpin) {
  // A free spin has just moved the target ahead, so a wait is certain. After a video the old
  // target still holds, and the counter tells whether the free spin has come due.
  const bool waiting = afterFreeSpin || timeCounter > Duration();
  freeButtonGO->SetActive(!waiting);
  adButtonGO->SetActive(waiting && CanShowVideo());
}

void SpinningWheelScreen::PayOwed() {
  // The card is taken out before it is paid, so of the calls from Spin, OnDisable and OnFocus only
  // the first one pays.
  if (const auto card = std::exchange(owed, nullptr)) Pay(*card);
}

void SpinningWheelScreen::Pay(const SkillCard& card) {
  if (const Ref<Gem> gem = PayPrize(card.item, card.amount, boosters, gems)) selectedGem = gem;
  if (shop_GUI::Instance && card.item == InappItem::GOLD) shop_GUI::Instance->set_money_text(card.amount, 0, 0);
  if (shop_GUI::Instance && card.item == InappItem::COIN) shop_GUI::Instance->set_money_text(0, card.amount, 0);
  // The booking is removed only once the stocks hold the prize.
  engine::Prefs::Delete(kBookedPrizeKey);
  engine::Prefs::Save();
}

// Must not run during a spin, whose booking is still stored: the prize would be paid here and
// again by PayOwed.
void SpinningWheelScreen::PayBookedPrize() {
  if (!engine::Prefs::Has(kBookedPrizeKey)) return;
  const std::string booked = engine::Prefs::GetString(kBookedPrizeKey);
  const std::vector<std::string> words = engine::Split(booked, ' ');
  // Exactly two words are accepted. "COIN 500" pays 500 coins, while "COIN" alone or an amount of
  // 0 is logged and pays nothing.
  const std::optional<InappItem> item = words.size() == 2 ? engine::ParseEnum<InappItem>(words[0]) : std::nullopt;
  const std::optional<int> amount = words.size() == 2 ? engine::ParseInt(words[1]) : std::nullopt;
  if (item && amount && *amount > 0) {
    Log::Info("Fortune Wheel: paying the prize of a spin that was cut short, {}", booked);
    PayPrize(*item, *amount, Booster::All(), Gem::All());
  } else {
    Log::Warning("Fortune Wheel: unreadable booked prize \"{}\", not paid", booked);
  }
  // The text goes in either case, so a prize is not paid twice and an unreadable one is not tried
  // again at the next call.
  engine::Prefs::Delete(kBookedPrizeKey);
  engine::Prefs::Save();
}

void SpinningWheelScreen::CloseFinishPanel() {
  if (SoundManager::Instance) SoundManager::play_scale(SoundManager::Instance->upgrade, 1);
  DestroyUpgradeFX();
}
