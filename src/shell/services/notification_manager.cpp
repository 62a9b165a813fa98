/*
 * Keeps one notification component for the whole process. Gaining focus, or the first frame of a
 * start, looks for a launch intent and then cancels all notifications; ScheduleNotification sends
 * new ones unless the player has switched them off.
 */
#include "shell/services/notification_manager.h"

#include "engine/content/schema.h"
#include "engine/storage/prefs.h"
#include "platform/notifications.h"
#include "shell/home/home_manager.h"
#include "store/store_menu.h"

ENGINE_COMPONENT(NotificationManager);

void NotificationManager::Describe(engine::Schema<NotificationManager>& schema) {
  schema.Action("ClearNotifications", &NotificationManager::ClearNotifications);
}

// A player who never touched the switch has no stored value and counts as enabled.
bool NotificationManager::NotificationsEnabled() { return engine::Prefs::GetInt("Notifications", 1) == 1; }

void NotificationManager::OnToggleNotifications(bool active) {
  if (!active) ClearNotifications();
}

void NotificationManager::ClearNotifications() { platform::Notifications::CancelAllNotifications(); }

// The first one lives for the process; the copy in a scene loaded again goes.
void NotificationManager::OnCreate() {
  if (Instance && Instance.OrNull() != this) return Owner().Destroy();
  Instance = this;
  Owner().KeepAcrossScenes();
}

void NotificationManager::OnFocus(bool focused) {
  // A duplicate on its way out must not handle the focus as well, so only the registered instance
  // goes on.
  if (!focused || Instance.OrNull() != this) return;
  engine::Log::Info("Checking if launched from notification...");
  if (platform::Notifications::TakeLastIntent()) {
    engine::Log::Info("Launched from notification");
    // Both fields are static and set before the store opens, so they hold even when there is no
    // HomeManager yet.
    StoreMenu::AutoScrollWait = true;
    StoreMenu::AutoScrollTarget = StoreMenu::ScrollTarget::DailyRewards;
    if (HomeManager::Instance) HomeManager::Instance->OpenStore();
  } else {
    engine::Log::Info("Launched normally");
  }
  ClearNotifications();
}

void NotificationManager::ScheduleNotification(const std::string& message, engine::Date fireTime) {
  if (!NotificationsEnabled()) return;
  // A failed channel registration is only logged, and sending is still tried.
  try {
    platform::Notifications::RegisterChannel(
        {.id = channelId, .name = "GRV Channel", .description = "Generic notifications", .importance = 3});
  } catch (const std::exception& error) {
    engine::Log::Info("Caught exception:{}", error.what());
  }
  try {
    platform::Notifications::SendNotification(
        {.title = "Gravelo", .text = message, .fireTime = fireTime, .intentData = R"({"title":"Notification"})"},
        channelId);
  } catch (const std::exception& error) {
    engine::Log::Error("The notification cannot be scheduled: {}", error.what());
  }
}
