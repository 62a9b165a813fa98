/*
 * Sends each line to the log file, if one is set, and to either the listener or stderr. One mutex
 * guards the settings and is held throughout a write, so lines from different threads do not mix.
 * The listener runs under that lock and must not log or change the outputs itself.
 */
#include "engine/core/log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/rotating_file_sink.h>

#include <mutex>

namespace engine {
namespace {

constexpr size_t kFileBytes = 1 << 20;
constexpr size_t kOlderFiles = 1;

struct Outputs {
  std::mutex mutex;
  std::optional<spdlog::logger> file;
  Log::Listener listener;
};

// Never freed: a worker thread may still log while the process exits.
Outputs& TheOutputs() {
  static Outputs& outputs = *new Outputs;
  return outputs;
}

}  // namespace

void Log::Write(Level level, std::string_view line) {
  Outputs& outputs = TheOutputs();
  const std::lock_guard lock(outputs.mutex);
  // Indexed by Level, so the order must follow its enumerators.
  constexpr spdlog::level::level_enum kLevels[] = {spdlog::level::info, spdlog::level::warn, spdlog::level::err};
  if (outputs.file) outputs.file->log(kLevels[static_cast<int>(level)], line);
  if (outputs.listener) {
    outputs.listener(level, line);
  } else if (level != Level::Info) {
    std::fputs(Format("{}: {}\n", level == Level::Error ? "error" : "warning", line).c_str(), stderr);
  }
}

void Log::SetFile(const std::filesystem::path& file) {
  Outputs& outputs = TheOutputs();
  const std::lock_guard lock(outputs.mutex);
  // Closes the old file first, so that setting the same path again never has two sinks on it.
  outputs.file.reset();
  if (file.empty()) return;
  // The unlocked _st sink is enough, as the mutex above serialises its use.
  outputs.file.emplace("", std::make_shared<spdlog::sinks::rotating_file_sink_st>(file, kFileBytes, kOlderFiles));
  outputs.file->set_pattern("%Y-%m-%d %T.%e %L %v");
  outputs.file->flush_on(spdlog::level::info);
  outputs.file->set_error_handler([](const std::string&) {});  // A full disk costs log lines, nothing more.
}

void Log::SetListener(Listener listener) {
  Outputs& outputs = TheOutputs();
  const std::lock_guard lock(outputs.mutex);
  outputs.listener = std::move(listener);
}

}  // namespace engine
