/*
 * Writes purchase messages to the game's log and, while Enabled is set, collects them in memory
 * with a time stamp. The first collected line loads the earlier ones from the file, so they are
 * kept. Nothing reaches the file until Save rewrites it whole.
 */
#include "store/iap_logger.h"

#include "engine/core/date.h"
#include "engine/core/paths.h"
#include "engine/storage/files.h"

void IAPLogger::Log(const std::string& text) {
  engine::Log::Info(text);
  Append(text);
}

void IAPLogger::LogError(const std::string& text) {
  engine::Log::Error(text);
  Append(text);
}

void IAPLogger::Append(const std::string& text) {
  if (!Enabled) return;
  if (!currentLogs) Load();
  currentLogs->push_back(StarDate() + " " + text);
  // One line leaves for each that comes in, so a list of 1000 stays at 1000 and loses its oldest.
  if (engine::Count(*currentLogs) > maxLines) currentLogs->erase(currentLogs->begin());
}

void IAPLogger::Load() {
  if (!Enabled) return;
  // Comes before the read so that a failure still leaves an empty list, which Append goes on to
  // use.
  currentLogs.emplace();
  try {
    if (FileExists()) currentLogs = engine::Split(engine::ReadFile(FilePath()), '\n');
    // Save ends the file with a newline, which can leave an empty last piece after the split.
    std::erase(*currentLogs, "");
  } catch (const engine::Error& error) {
    engine::Log::Error("Failed to load log file: {}", error.what());
  }
}

void IAPLogger::Save() {
  // With nothing loaded or logged there is no list, and the file stays as it is.
  if (!Enabled || !currentLogs) return;
  try {
    engine::WriteFile(FilePath(), engine::Join(*currentLogs, "\n") + "\n");
  } catch (const engine::Error& error) {
    engine::Log::Error("Failed to save log file: {}", error.what());
  }
}

std::filesystem::path IAPLogger::FilePath() { return engine::Paths::Data() / "orbitfoxiaplog.txt"; }

bool IAPLogger::FileExists() { return engine::FileExists(FilePath()); }

std::string IAPLogger::StarDate() {
  const engine::Date now = engine::Date::Now();
  return engine::Format("[{0}:{1}:{2}-{3}:{4}:{5}]", now.Year(), now.Month(), now.Day(), now.Hour(), now.Minute(),
                        now.Second());
}
