#pragma once

#include <optional>
#include <string>

#include "engine/core/date.h"

namespace platform {

// A phone's local notifications. On the desktop a scheduled one is kept in the data folder; when it falls due while
// the game runs without focus, it goes to the desktop's notifier, if there is one.
class Notifications {
 public:
  // 3 is the platform's default.
  struct Channel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;
    std::string group;
    bool showBadge = false;
    bool enableLights = false;
    bool enableVibration = false;
    bool canBypassDnd = false;
  };
  struct Notification {
    std::string title;
    std::string text;
    engine::Date fireTime;
    // Handed back to the app when it is opened from the notification.
    std::string intentData;
  };

  // Throws when the channel cannot be had.
  static void RegisterChannel(const Channel& channel);
  // Gives its id. Throws for a channel that was never registered.
  static int SendNotification(const Notification& notification, const std::string& channelId);
  // Those that are due and those that are shown.
  static void CancelAllNotifications();
  // The intent data of the notification that the app was opened from since the last call, if any.
  static std::optional<std::string> TakeLastIntent();

  // How many are waiting to fall due.
  static int ScheduledCount();
  // For tests: as if the player had opened the app from the last notification shown.
  static void OpenFromLastShown();
};

}  // namespace platform
