/*
 * Follows reminders from being scheduled to being shown, opened or cancelled, with the clock and
 * the window focus moved by script. NotificationManager takes the game's requests and reacts to
 * focus changes, while platform::Notifications holds what is due and notifications.json keeps it
 * on disk. Because losing and regaining focus drive the whole cycle, the order of the focus, clock
 * and open steps is what each scenario is really about.
 */
#include "shell/services/notification_manager.h"

#include "engine/core/date.h"
#include "engine/core/paths.h"
#include "engine/storage/files.h"
#include "engine/storage/prefs.h"
#include "platform/notifications.h"
#include "shell/home/home_manager.h"
#include "store/store_menu.h"
#include "support/test_game.h"

namespace {

using engine::Prefs;
using platform::Notifications;

class NotificationsTest : public testing::Test {
 protected:
  NotificationsTest() {
    for (const auto key : {"PolicyAccepted", "tutorial show", "is_first_bonus aa", "UpgradeTutorialPanelShown"})
      Prefs::SetInt(key, 1);
    Prefs::SetString("UserName", "Ana");
    game.WaitForScene("Home");
    game.Wait(1);
  }
  // The hour counts from the game's clock at the moment of the call, so a later jump of two hours
  // leaves the reminder overdue.
  void RemindInAnHour() {
    NotificationManager::Instance->ScheduleNotification("Your daily reward is ready!",
                                                        engine::Date::Now() + engine::Duration::FromSeconds(3600));
  }

  TestGame game;
};

TEST_F(NotificationsTest, AReminderFallsDueOnlyWhileTheGameIsAwayAndGoesWhenItReturns) {
  ASSERT_TRUE(NotificationManager::Instance) << "it exists before the first focus loss";
  RemindInAnHour();
  // Only the test's own reminder so far; the daily reward keeper's joins the count later, in time
  // for the check after the focus loss.
  EXPECT_EQ(Notifications::ScheduledCount(), 1);
  EXPECT_TRUE(engine::FileExists(engine::Paths::Data() / "notifications.json"));

  // The reminder is now an hour overdue, yet it must wait for the focus loss below.
  game.Do("clock +2h");
  game.Wait(2);
  EXPECT_FALSE(game.HasLogged("Notification shown")) << "not while the game is in front";

  game.Do("focus off");
  game.Wait(2);
  EXPECT_TRUE(game.HasLogged("Notification shown: Gravelo: Your daily reward is ready!"));
  EXPECT_EQ(Notifications::ScheduledCount(), 1) << "the daily reward keeper's, for 12 hours after the first start";
  game.Do("focus on");
  EXPECT_TRUE(game.HasLogged("Launched normally"));
  EXPECT_THAT(engine::ReadFile(engine::Paths::Data() / "notifications.json"),
              testing::HasSubstr("\"notifications\":[]"))
      << "the shown one is cancelled too";
  // A normal return must leave the store closed; only a return through a reminder opens it.
  EXPECT_NE(HomeManager::Instance->CurrentPanel(), HomeManager::Instance->StorePanel().OrNull());
}

TEST_F(NotificationsTest, OpenedFromAReminderTheStoreShowsTheDailyRewards) {
  RemindInAnHour();
  game.Do("focus off");
  game.Do("clock +2h");
  game.Wait(2);
  // This has to come before the focus returns, because it is on the return that the manager
  // decides how the game was launched.
  Notifications::OpenFromLastShown();
  game.Do("focus on");
  game.Wait(1);
  EXPECT_TRUE(game.HasLogged("Launched from notification"));
  EXPECT_EQ(StoreMenu::AutoScrollTarget, StoreMenu::ScrollTarget::DailyRewards);
  EXPECT_EQ(HomeManager::Instance->CurrentPanel(), HomeManager::Instance->StorePanel().OrNull());
}

TEST_F(NotificationsTest, SwitchedOffNothingIsScheduledAndWhatWasIsCancelled) {
  RemindInAnHour();
  NotificationManager::OnToggleNotifications(true);
  EXPECT_EQ(Notifications::ScheduledCount(), 1) << "switching on schedules and cancels nothing";
  // The stored setting is changed before the manager is told, and it stays at 0 for the last call,
  // which must then schedule nothing.
  Prefs::SetInt("Notifications", 0);
  NotificationManager::OnToggleNotifications(false);
  EXPECT_EQ(Notifications::ScheduledCount(), 0);
  RemindInAnHour();
  EXPECT_EQ(Notifications::ScheduledCount(), 0);
}

TEST_F(NotificationsTest, ADamagedStoreOfRemindersIsSetAsideAndTheNextOneIsKept) {
  // The list is broken off in the middle, so it cannot be parsed. The game is already at Home by
  // now, which means the file is met when the next reminder is scheduled. That reminder must still
  // go through, with the broken file kept under another name.
  engine::WriteFile(engine::Paths::Data() / "notifications.json", "{\"notifications\": [1, 2");
  game.ExpectError("The kept notifications cannot be read");
  RemindInAnHour();
  EXPECT_EQ(Notifications::ScheduledCount(), 1);
  EXPECT_TRUE(engine::FileExists(engine::Paths::Data() / "notifications.json.damaged"));
}

TEST_F(NotificationsTest, ALaterCopyGivesWay) {
  const engine::Ref<NotificationManager> first = NotificationManager::Instance;
  const auto copy = engine::Object::Create("Copy")->Add<NotificationManager>();
  // Two frames give the second manager time to start and remove itself; its reference then tests
  // false, while Instance still points to the first.
  game.RunFrames(2);
  EXPECT_EQ(NotificationManager::Instance, first);
  EXPECT_FALSE(copy);
}

}  // namespace
