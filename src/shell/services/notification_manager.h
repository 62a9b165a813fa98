#pragma once

#include <string>

#include "engine/core/date.h"
#include "engine/scene/component.h"

// Schedules the reminder that the daily reward is ready while the game is in the background, cancels every
// notification when it comes back, and opens the store at the daily rewards when it was opened from one.
class NotificationManager : public engine::Component {
 public:
  static constexpr auto channelId = "grv_channel";

  static inline engine::Ref<NotificationManager> Instance;

  static void Describe(engine::Schema<NotificationManager>& schema);
  static bool NotificationsEnabled();
  // The settings call it with the new state.
  static void OnToggleNotifications(bool active);
  static void ClearNotifications();

  void ScheduleNotification(const std::string& message, engine::Date fireTime);

 private:
  void OnCreate() override;
  void OnFirstFrame() override { OnFocus(true); }
  void OnFocus(bool focused) override;
};
