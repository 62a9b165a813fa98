#include "server/api_logger.h"

#include <algorithm>

#include "engine/core/date.h"
#include "engine/core/paths.h"
#include "engine/storage/files.h"

void APILogger::Log(std::string_view log) {
  engine::Log::Info(log);
  Append(log);
}

void APILogger::LogException(const std::exception& ex) {
  engine::Log::Error(ex.what());
  Append(ex.what());
}

void APILogger::Append(std::string_view text) {
  if (!currentLogs) Load();
  std::string& line = currentLogs->emplace_back(engine::Format("{} {}", StarDate(), text));
  // A server's error text could otherwise grow the file by more lines than an append removes.
  std::ranges::replace(line, '\n', ' ');
  if (currentLogs->size() > maxLines) currentLogs->pop_front();
}

void APILogger::Load() {
  try {
    std::vector<std::string> lines = engine::Split(FileExists() ? engine::ReadFile(FilePath()) : "", '\n');
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    currentLogs.emplace(lines.begin(), lines.end());
  } catch (const engine::Error& error) {
    engine::Log::Error("Failed to load log file: {}", error.what());
    if (!currentLogs) currentLogs.emplace();
  }
}

void APILogger::Save() {
  if (!currentLogs) return;
  std::string text;
  for (const std::string& line : *currentLogs) text += line + '\n';
  try {
    engine::WriteFile(FilePath(), text);
  } catch (const engine::Error& error) {
    engine::Log::Error("Failed to save log file: {}", error.what());
  }
}

std::filesystem::path APILogger::FilePath() { return engine::Paths::Data() / "apilog.txt"; }
bool APILogger::FileExists() { return engine::FileExists(FilePath()); }

std::string APILogger::StarDate() {
  const engine::Date now = engine::Date::Now();
  return engine::Format("[{0}:{1}:{2}-{3}:{4}:{5}]", now.Year(), now.Month(), now.Day(), now.Hour(), now.Minute(),
                        now.Second());
}
