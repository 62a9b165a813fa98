/*
 * Keeps channels and scheduled notifications in one JSON file, and shows those that fall due
 * through the desktop's notifier. Each change reads the whole file and writes it back, so no copy
 * of it is held between calls. `NotificationClock` finds what is due and calls `ShowNow`, whose
 * thread waits for a click and leaves the intent for `TakeLastIntent`. The intents live in memory
 * only, and are shared with that thread under `intentMutex`.
 */
#include "platform/notifications.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/time.h"
#include "engine/scene/runtime.h"
#include "engine/scene/system.h"
#include "engine/storage/files.h"
#include "engine/storage/json.h"

namespace platform {
namespace {

constexpr auto kFileName = "notifications.json";
constexpr auto kNotifier = "notify-send";
// Goes out in the `--action` argument and comes back on the notifier's output after a click, so
// both uses have to agree.
constexpr auto kOpenAction = "open";

// Of a channel's settings only these four are kept.
struct StoredChannel {
  engine::FieldList Fields() {
    return {{"id", id}, {"name", name}, {"description", description}, {"importance", importance}};
  }

  std::string id;
  std::string name;
  std::string description;
  int importance = 3;
};

struct StoredNotification {
  engine::FieldList Fields() {
    return {{"id", id},           {"channel", channel}, {"title", title}, {"text", text},
            {"fireUtc", fireUtc}, {"intent", intent},   {"shown", shown}};
  }

  int id = 0;
  std::string channel;
  std::string title;
  std::string text;
  // UTC ticks, so that a change of zone moves nothing.
  int64_t fireUtc = 0;
  std::string intent;
  bool shown = false;
};

struct Kept {
  engine::FieldList Fields() { return {{"nextId", nextId}, {"channels", channels}, {"notifications", notifications}}; }

  // Survives `CancelAllNotifications`, so ids are not handed out again while the file lasts.
  int nextId = 1;
  std::vector<StoredChannel> channels;
  std::vector<StoredNotification> notifications;
};

std::filesystem::path FilePath() { return engine::Paths::Data() / kFileName; }

// Without a readable file everything starts empty: ids begin at 1, and channels have to be
// registered again before anything can be sent. The unreadable file is set aside so that the next
// `Write` does not replace it.
Kept Read() {
  const std::filesystem::path file = FilePath();
  if (!engine::FileExists(file)) return {};
  try {
    return engine::FromJson<Kept>(engine::ReadFile(file));
  } catch (const engine::Error& error) {
    engine::Log::Error("The kept notifications cannot be read: {}", error.what());
    engine::SetAside(file);
    return {};
  }
}

void Write(const Kept& kept) { engine::WriteFile(FilePath(), engine::ToJson(kept)); }

std::mutex intentMutex;
std::optional<std::string> lastShownIntent;
std::optional<std::string> openedIntent;

// The first folder in `PATH` with an executable notifier wins. An empty entry is skipped, as it
// would make the path relative to the working folder.
std::optional<std::filesystem::path> FindNotifier() {
  const char* path = std::getenv("PATH");
  if (!path) return std::nullopt;
  for (const std::string& folder : engine::Split(path, ':')) {
    const std::filesystem::path candidate = std::filesystem::path(folder) / kNotifier;
    if (!folder.empty() && access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return std::nullopt;
}

// Runs the notifier with its arguments as they are, no shell between, and waits on its thread for a click.
void ShowNow(const StoredNotification& notification) {
  engine::Log::Info("Notification shown: {}: {}", notification.title, notification.text);
  {
    // Noted before the check for simulated time, so that `OpenFromLastShown` works there too.
    const std::scoped_lock lock(intentMutex);
    lastShownIntent = notification.intent;
  }
  if (engine::Time::IsSimulated()) return;
  const std::optional<std::filesystem::path> notifier = FindNotifier();
  if (!notifier) return engine::Log::Info("There is no desktop notifier here");

  int out[2];
  if (pipe(out) != 0) return engine::Log::Warning("The notifier cannot be started");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child writes its answer into the pipe instead of the game's own output.
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  std::vector<std::string> words = {kNotifier, "--app-name=Gravelo", engine::Format("--action={}=Open", kOpenAction),
                                    notification.title, notification.text};
  std::vector<char*> arguments;
  // These pointers lead into `words`, which must not change until the notifier is spawned.
  for (std::string& word : words) arguments.push_back(word.data());
  arguments.push_back(nullptr);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, notifier->c_str(), &actions, nullptr, arguments.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The game's copy of the write end has to go, or the thread's `read` would never see the end of
  // the output.
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    return engine::Log::Warning("The notifier cannot be started");
  }
  // Holds its own copy of the intent, since it can outlive the notification it was started for.
  std::thread([child, reading = out[0], intent = notification.intent] {
    std::string answer;
    char buffer[64];
    for (ssize_t count; (count = read(reading, buffer, sizeof buffer)) > 0;) answer.append(buffer, count);
    close(reading);
    waitpid(child, nullptr, 0);
    // The trim drops the newline after the action's name. A notification closed without a click
    // leaves no such answer, and `openedIntent` stays as it was.
    if (engine::Trim(answer) == kOpenAction) {
      const std::scoped_lock lock(intentMutex);
      openedIntent = intent;
    }
  }).detach();
}

// Looks once a second for a reminder that has fallen due while the window is in the background.
class NotificationClock : public engine::System {
 private:
  void HandleInput() override {
    // With focus nothing is shown and nothing is marked, so a reminder that falls due then waits
    // until the window loses focus.
    if (engine::Runtime::HasFocus() || engine::Time::Real() < nextLook) return;
    nextLook = engine::Time::Real() + 1;
    Kept kept = Read();
    const int64_t now = engine::Date::UtcNow().Ticks();
    bool changed = false;
    for (StoredNotification& notification : kept.notifications) {
      if (notification.shown || notification.fireUtc > now) continue;
      // Marked whether or not a notifier can be started, so a reminder is not tried again every
      // second.
      notification.shown = true;
      changed = true;
      ShowNow(notification);
    }
    if (changed) engine::Guarded([&] { Write(kept); });
  }

  double nextLook = 0;
};

ENGINE_SYSTEM(NotificationClock, Game);

}  // namespace

void Notifications::RegisterChannel(const Channel& channel) {
  if (channel.id.empty()) throw engine::Error("a notification channel needs an id");
  Kept kept = Read();
  // Registering an id again replaces the earlier channel.
  std::erase_if(kept.channels, [&](const StoredChannel& kept) { return kept.id == channel.id; });
  kept.channels.push_back({channel.id, channel.name, channel.description, channel.importance});
  Write(kept);
}

int Notifications::SendNotification(const Notification& notification, const std::string& channelId) {
  Kept kept = Read();
  // Checked before the id is taken, so a refused notification changes nothing in the file.
  if (std::ranges::none_of(kept.channels, [&](const StoredChannel& channel) { return channel.id == channelId; })) {
    throw engine::Error("there is no notification channel \"{}\"", channelId);
  }
  const int id = kept.nextId++;
  kept.notifications.push_back({id, channelId, notification.title, notification.text,
                                notification.fireTime.ToUtc().Ticks(), notification.intentData, false});
  Write(kept);
  engine::Log::Info("Notification {} is due at {}", id, notification.fireTime.ToString());
  return id;
}

// Channels and `nextId` stay.
void Notifications::CancelAllNotifications() {
  Kept kept = Read();
  if (kept.notifications.empty()) return;
  kept.notifications.clear();
  Write(kept);
}

std::optional<std::string> Notifications::TakeLastIntent() {
  const std::scoped_lock lock(intentMutex);
  // Emptied as it is read, so one click is handed out once.
  return std::exchange(openedIntent, std::nullopt);
}

// Includes those whose time has passed but which have not been shown yet.
int Notifications::ScheduledCount() {
  return static_cast<int>(std::ranges::count(Read().notifications, false, &StoredNotification::shown));
}

void Notifications::OpenFromLastShown() {
  const std::scoped_lock lock(intentMutex);
  if (lastShownIntent) openedIntent = lastShownIntent;
}

}  // namespace platform
