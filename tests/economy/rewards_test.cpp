/*
 * Plays the daily reward, the spinning wheel and the play time ladder through the running home
 * screen. Tests set preferences before the launch, since the managers pick up their state from
 * them, then move the clock, tap buttons or call the screens directly. What was paid is measured
 * as the difference between two snapshots of the holdings or the coins. The recurring rule is that
 * a reward is paid exactly once, whether it is collected twice, left midway or reported late.
 */
#include "economy/rewards/daily_reward_manager.h"
#include "economy/rewards/daily_session_time.h"
#include "economy/rewards/daily_user_time_manager.h"
#include "economy/rewards/reward_screen.h"
#include "economy/rewards/spinning_wheel_screen.h"
#include "economy/wallet/money_handler.h"
#include "engine/storage/prefs.h"
#include "engine/ui/image.h"
#include "platform/notifications.h"
#include "shell/game_controller.h"
#include "shell/home/home_manager.h"
#include "store/lootbox.h"
#include "support/holdings.h"
#include "support/test_game.h"
#include "vehicle/skills/skill_card.h"

namespace {

using engine::Date;
using engine::Prefs;
using enum InappItem;

using Rewards = AtHome;

TEST(DailyReward, DaysTakeTheRewardTableInTurn) {
  EmptyGame game;
  // Up to day 5 each day has its own entry, and days below 1 share the first launch's. From day 6
  // on the last two take turns by parity: 6 and 8 give Day4, 7 and 101 give Day5.
  const std::vector<std::pair<int, std::string>> days = {{-3, "FirstLaunch"}, {0, "FirstLaunch"}, {1, "Day1"},
                                                         {5, "Day5"},         {6, "Day4"},        {7, "Day5"},
                                                         {8, "Day4"},         {101, "Day5"}};
  for (const auto& [day, name] : days) {
    const MoneyHandler::Effect* reward = DailyRewardManager::GetReward(day, false);
    ASSERT_NE(reward, nullptr) << day;
    EXPECT_EQ(reward->name, name) << day;
  }
}

TEST(DailyReward, TheTimeToMidnightIsNeverRoundedUp) {
  EmptyGame game;
  EXPECT_EQ(tomorrow_wait::Format(Date(2026, 3, 4, 23, 59, 59)), "0h 0m 1s");
  EXPECT_EQ(tomorrow_wait::Format(Date(2026, 3, 4, 23, 30, 0)), "0h 30m 0s");
  // Exactly at midnight the wait is the whole day ahead, not zero.
  EXPECT_EQ(tomorrow_wait::Format(Date(2026, 3, 4, 0, 0, 0)), "24h 0m 0s");
}

// After a player reset the keeper starts again from the first start, and day 0 is not offered a second time.
TEST_F(Rewards, AWipedCountStartsOverAtTheFirstStart) {
  Launch();
  // Both keys are deleted while the game runs, so the manager has to notice the loss in its frame
  // update; no new launch helps it.
  Prefs::Delete("TimesRewarded");
  Prefs::Delete("LastRewardDate");
  game.RunFrames(2);
  EXPECT_EQ(DailyRewardManager::TotalTimesRewarded(), 1);
  EXPECT_FALSE(DailyRewardManager::Instance->IsRewardDue());
  game.Do("tap \"DAILY\"");
  game.Wait(1.5);
  game.Do("expect \"DAY 1\"");
  game.Do("expect no \"DAY 0\"");
}

TEST_F(Rewards, TheHundredthRewardIsPaidWithoutItsEvent) {
  // A last date of "0" lies far in the past, which makes the reward due at launch.
  Prefs::SetInt("TimesRewarded", 100);
  Prefs::SetString("LastRewardDate", "0");
  Launch();
  ASSERT_TRUE(DailyRewardManager::Instance->IsRewardDue());
  RewardScreen::Instance->CollectCurrent();
  // The second call finds nothing left to collect: the count stands at 101 and the coins at one
  // payment.
  RewardScreen::Instance->CollectCurrent();
  EXPECT_EQ(DailyRewardManager::TotalTimesRewarded(), 101);
  EXPECT_EQ(MoneyHandler::Coins(), 3000) << "paid once";
  EXPECT_FALSE(game.HasLogged("day100_reward"));
}

TEST_F(Rewards, LosingFocusSchedulesTheReminderForTheNextReward) {
  Launch();
  game.Do("focus off");
  EXPECT_EQ(platform::Notifications::ScheduledCount(), 1);
  // The reminder is due about twelve hours after focus is lost. Two minutes short of that it must
  // stay silent; the next jump passes the mark. The waits give the game frames in which to show
  // it.
  game.Do("clock +11h58m");
  game.Wait(2);
  EXPECT_FALSE(game.HasLogged("Notification shown"));
  game.Do("clock +2m");
  game.Wait(2);
  EXPECT_TRUE(game.HasLogged("Notification shown: Gravelo: Your daily reward is ready!"));
}

// What the rules need of the authored wheel and ladder.
TEST_F(Rewards, TheWheelAndTheLadderAreAuthoredAsTheRulesNeed) {
  Launch();
  HomeManager::Instance->OpenFortuneWheel();
  game.RunFrames(2);
  const SpinningWheelScreen& wheel = *SpinningWheelScreen::Instance;
  EXPECT_GE(engine::Count(wheel.Cards()), wheel.RollItemsSlow()) << "or a spin never ends";
  const std::set<InappItem> prizes = {GOLD,           COIN,         GEM,           ENGINEBOOSTER,     SUSPENSIONBOOSTER,
                                      CONTROLBOOSTER, NITROBOOSTER, SHIELDBOOSTER, FUELREFILLBOOSTER, REVIVEBOOSTER};
  for (const auto& card : wheel.Cards()) {
    EXPECT_TRUE(prizes.contains(card->item)) << card->Owner().Path();
    EXPECT_GT(card->amount, 0) << card->Owner().Path();
    EXPECT_TRUE(card->iconImage->GetSprite()) << card->Owner().Path();
    EXPECT_FALSE(card->skill) << card->Owner().Path();
  }

  const DailyUserTimeManager& ladder = *DailyUserTimeManager::Instance;
  ASSERT_GE(ladder.RewardCount(), 1);
  EXPECT_EQ(ladder.SpeedUp(), 1);
  for (int i = 0; i < ladder.RewardCount(); ++i) {
    const DailyUserTimeManager::RewardItem& rung = ladder.Rung(i);
    // Each comparison counts as 0 or 1, so the sum is the number of different prizes on the rung,
    // and it must be exactly one.
    const int kinds = (rung.engine > 0) + (rung.nitro > 0) + (rung.gold > 0) + (rung.coin > 0) + (rung.gems > 0) +
                      (rung.helmet > 0) + static_cast<bool>(rung.lootbox);
    EXPECT_EQ(kinds, 1) << "rung " << i;
    if (i > 0) {
      // Minutes must rise strictly, because the bar is filled by the share of time between two
      // neighbouring rungs.
      EXPECT_GT(rung.minutes, ladder.Rung(i - 1).minutes) << "rung " << i;
    }
    EXPECT_TRUE(ladder.GetRewardItem(i)) << "rung " << i;
  }

  DailySessionTimeButton::Instance->OnButtonClick();
  game.RunFrames();
  const auto& posters = DailySessionTimePopup::Instance->Posters();
  ASSERT_EQ(engine::Count(posters), ladder.RewardCount());
  for (int i = 0; i < engine::Count(posters); ++i) {
    // Fill targets may not fall from one poster to the next, and they stay between 0 and 1.
    EXPECT_GE(posters[i]->TargetFill(), i == 0 ? 0 : posters[i - 1]->TargetFill()) << "poster " << i;
    EXPECT_LE(posters[i]->TargetFill(), 1) << "poster " << i;
  }
}

class Wheel : public Rewards {
 protected:
  void OpenWheel() {
    Launch();
    HomeManager::Instance->OpenFortuneWheel();
    // Gives the panel half a second to open before a test acts on it.
    game.Wait(0.5);
  }
  SpinningWheelScreen& Screen() { return *SpinningWheelScreen::Instance; }
};

TEST_F(Wheel, ASpinPaysExactlyOneCardOnce) {
  OpenWheel();
  const auto before = Holdings();
  Screen().rollRewardWithNoAd();
  // A call during a spin is ignored; otherwise two cards would be paid.
  Screen().rollRewardWithNoAd();
  game.Do("wait \"YOU WON!\"");
  const auto gained = Gained(before);
  ASSERT_EQ(gained.size(), 1u);
  EXPECT_GT(gained.begin()->second, 0);
  game.Do("tap \"COLLECT\"");
  game.Wait(2);
  // The prize was already booked when "YOU WON!" appeared, so collecting must not change the
  // holdings again.
  EXPECT_EQ(Gained(before), gained);
  EXPECT_FALSE(Screen().IsRolling());
}

// Leaving in the middle of a spin pays its card, and the panel is whole again on return.
TEST_F(Wheel, LeavingMidSpinPaysOnceAndRestoresThePanel) {
  OpenWheel();
  const auto before = Holdings();
  Screen().rollRewardWithNoAd();
  game.Wait(1);
  ASSERT_TRUE(Screen().IsRolling());
  EXPECT_FALSE(Screen().ShowBackButton());
  EXPECT_TRUE(Gained(before).empty()) << "not before the wheel stops";
  // Goes back through the manager directly, since the screen hides its own back button during a
  // spin.
  HomeManager::Instance->Back();
  game.Wait(0.2);
  const auto gained = Gained(before);
  EXPECT_EQ(gained.size(), 1u);
  EXPECT_FALSE(SkillCard::selected);

  HomeManager::Instance->OpenFortuneWheel();
  // Long enough for a spin that had survived the closing to stop and pay a second time.
  game.Wait(6);
  EXPECT_EQ(Gained(before), gained);
  EXPECT_FALSE(Screen().IsRolling());
  EXPECT_TRUE(Screen().ShowBackButton());
  game.Do("expect TopBar/Back");
  game.Do("expect VideoSpin");
  game.Do("expect no \"YOU WON!\"");
}

// The free spin falls due in the middle of a video spin: no second spin can start over it, and the video spin does
// not use the free one up.
TEST_F(Wheel, AVideoSpinIsNeverTheFreeOne) {
  // The first 19 characters are the date and time down to whole seconds, without the fraction,
  // which is the form in which the preference is kept.
  const Date due = Date::Now() + engine::Duration::FromSeconds(4);
  Prefs::SetString("SpinningWheelTargetTime", due.ToString().substr(0, 19));
  OpenWheel();
  game.Do("expect VideoSpin");
  Screen().StartRollingWithAD(1);
  // Four seconds bring the clock to the due time while the wheel still turns, the moment at which
  // a free spin might be offered by mistake.
  game.Wait(4);
  ASSERT_TRUE(Screen().IsRolling());
  game.Do("expect no \"SPIN FREE\"");
  game.Do("expect no VideoSpin");
  game.Do("wait \"YOU WON!\"");
  game.Do("tap \"COLLECT\"");
  game.Do("expect \"SPIN FREE\"");
  // An unchanged target time shows that the free spin is still there to be used.
  EXPECT_EQ(Prefs::GetString("SpinningWheelTargetTime"), due.ToString().substr(0, 19));
}

TEST_F(Wheel, AnUnreadableTargetTimeCountsAsNone) {
  // Day first and with dots, this is not the year-first form that the screen writes. The player
  // gets a free spin instead of being locked out, and the fault is logged.
  Prefs::SetString("SpinningWheelTargetTime", "04.03.2026 10:30:00");
  OpenWheel();
  game.Do("expect \"SPIN FREE\"");
  EXPECT_TRUE(SpinningWheelScreen::StoredTargetTime());
  EXPECT_TRUE(game.HasLogged("unreadable target time"));
}

TEST_F(Wheel, TheTargetTimeIsWrittenInWholeSeconds) {
  OpenWheel();
  Screen().rollRewardWithNoAd();
  const std::string text = Prefs::GetString("SpinningWheelTargetTime");
  EXPECT_THAT(text, testing::MatchesRegex("2026-03-04T10:30:[0-9][0-9]"));
  // Checks the parsed value too: a remainder of ticks would mean that a fraction of a second had
  // slipped in.
  EXPECT_EQ(SpinningWheelScreen::StoredTargetTime()->Ticks() % engine::Duration::kTicksPerSecond, 0);
}

class PlayTime : public Rewards {
 protected:
  // A day that began an hour before the launch.
  static void StartedToday() {
    const Date reset(2026, 3, 4, 9, 0, 0, Date::Kind::Utc);
    // The reset is stored as a tick count in decimal text.
    Prefs::SetString("LastDailyUserReset", std::to_string(reset.Ticks()));
  }
  DailyUserTimeManager& Manager() { return *DailyUserTimeManager::Instance; }
};

// The first run's time of day stays the reset's: a return on a later day at 09:00 goes back to the day before.
TEST_F(PlayTime, TheResetKeepsTheTimeOfDayOfTheFirstRun) {
  const Date firstRun(2026, 3, 1, 14, 30, 10, Date::Kind::Utc);
  Prefs::SetString("LastDailyUserReset", std::to_string(firstRun.Ticks()));
  Prefs::SetInt("LastSessionTimeRewardCollected", 2);
  Prefs::SetFloat("LastDailyUserTime", 2000);
  Prefs::SetInt("LoggedRewardReady", 1);
  // The clock must be moved before the launch, which is when the reset is worked out. At 09:00 on
  // 4 March that day's 14:30:10 is still ahead, so the latest reset is the one on 3 March.
  game.Do("clock 2026-03-04T09:00:00");
  Launch();
  EXPECT_EQ(DailyUserTimeManager::LastResetTime(), Date(2026, 3, 3, 14, 30, 10));
  // -1 means that no rung has been collected since the reset; 0 would already be the first rung.
  EXPECT_EQ(DailyUserTimeManager::LastRewardCollected(), -1);
  // The stored 2000 seconds are dropped. The value is not exactly 0, because time counts on during
  // the launch.
  EXPECT_LT(DailyUserTimeManager::UserTime, 5);
  EXPECT_FALSE(DailyUserTimeManager::LoggedRewardReady());
  EXPECT_TRUE(game.HasLogged("Daily user time - Time cached: 2026:03:03:14:30:10"));
}

TEST_F(PlayTime, TheBarFillsBetweenThePostersOfTwoRungs) {
  StartedToday();
  Prefs::SetInt("LastSessionTimeRewardCollected", 0);
  Prefs::SetFloat("LastDailyUserTime", 600);
  Launch();
  game.Do("tap \"PLAY TIME\"");
  const auto popup = DailySessionTimePopup::Instance;
  // Set again because the launch and the tap have added some time, and the fills below need
  // exactly 600.
  DailyUserTimeManager::UserTime = 600;
  // The posters of rungs 0 and 1 stand at 0.1 and 0.3 of the bar. 600 seconds is halfway from 300
  // to 900, which gives 0.2.
  EXPECT_FLOAT_EQ(popup->GetCurrentFill(0, 300, 1, 900), 0.2f);
  // Equal marks leave a span of zero to divide by; the result is then the first poster's place.
  EXPECT_FLOAT_EQ(popup->GetCurrentFill(0, 300, 1, 300), 0.1f) << "equal marks";
  EXPECT_FLOAT_EQ(popup->GetCurrentFill(-1, 0, 0, 300), 0.1f) << "past the first mark";
  EXPECT_EQ(Manager().TimeLeftFormatted(), "00:05:00");
  DailyUserTimeManager::UserTime = 839;
  // Rung 0 is collected, so the time runs to rung 1 at 900 seconds: 900 - 839 = 61.
  EXPECT_EQ(Manager().TimeLeftFormatted(), "00:01:01");
}

// A video that pays late pays once; a later one pays nothing.
TEST_F(PlayTime, AVideoPaysItsRungOnce) {
  StartedToday();
  // 300 seconds are just enough for the first rung, whose video can then be tapped.
  Prefs::SetFloat("LastDailyUserTime", 300);
  Launch();
  const int coins = MoneyHandler::Coins();
  game.Do("tap \"PLAY TIME\"");
  game.Do("tap Rung0/Video");
  game.Do("video watch");
  EXPECT_EQ(MoneyHandler::Coins(), coins + 1500);
  EXPECT_EQ(DailyUserTimeManager::LastRewardCollected(), 0);
  // Reports another finished video without one having been started; neither the coins nor the last
  // collected rung may move.
  Manager().OnRewardEarned(1);
  EXPECT_EQ(MoneyHandler::Coins(), coins + 1500);
  EXPECT_EQ(DailyUserTimeManager::LastRewardCollected(), 0);
}

}  // namespace
