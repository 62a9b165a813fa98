/*
 * Tells the game about the machine from a kept id file and the firmware's entries in sysfs, and
 * hands links to the desktop through `xdg-open`.
 */
#include "platform/device.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include "engine/core/paths.h"
#include "engine/core/time.h"
#include "engine/storage/crypto.h"
#include "engine/storage/files.h"

namespace platform {
namespace {

constexpr size_t kIdBytes = 16;

// Sysfs ends its values with a newline, hence the trim. A file that is missing or may not be read
// gives "Unknown".
std::string FirmwareFact(const char* name) {
  try {
    return std::string(engine::Trim(engine::ReadFile(std::filesystem::path("/sys/class/dmi/id") / name)));
  } catch (const engine::Error&) {
    return "Unknown";
  }
}

}  // namespace

std::string Device::UniqueId() {
  const std::filesystem::path file = engine::Paths::Data() / "device-id";
  if (engine::FileExists(file)) {
    const std::string kept = engine::ReadFile(file);
    // Two digits stand for one byte, so 32 digits pass as 16. A file cut short to 10 digits gives
    // 5; it is set aside and a new id is made.
    if (kept.size() / 2 == kIdBytes) return kept;
    engine::SetAside(file);
  }
  const std::string id = engine::ToHex(engine::SecureRandomBytes(kIdBytes));
  // The server password is derived from it.
  engine::WriteFile(file, id, engine::FileAccess::OwnerOnly);
  return id;
}

std::string Device::Manufacturer() { return FirmwareFact("sys_vendor"); }
std::string Device::Model() { return FirmwareFact("product_name"); }

void Device::OpenLink(const std::string& url) {
  if (!url.starts_with("https://") && !url.starts_with("http://") && !url.starts_with("mailto:")) {
    return engine::Log::Warning("Not a link that can be opened: {}", url);
  }
  engine::Log::Info("Opening {}", url);
  if (engine::Time::IsSimulated()) return;
  std::string program = "xdg-open";
  std::string argument = url;
  char* arguments[] = {program.data(), argument.data(), nullptr};
  pid_t child = 0;
  // The link is passed as one argument with no shell between, so its characters are not
  // interpreted as commands.
  if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, arguments, environ) != 0) {
    return engine::Log::Warning("No browser could be started for {}", url);
  }
  // Waiting collects the ended child, which would otherwise stay a zombie; the detached thread
  // keeps the game from blocking.
  std::thread([child] { waitpid(child, nullptr, 0); }).detach();
}

}  // namespace platform
