/*
 * Picks the override, then the setting, then the default, and drops trailing slashes.
 */
#include "platform/servers.h"

namespace platform {

std::string Servers::Address(const std::string& setting) {
  std::string url = !forced.empty() ? forced : !setting.empty() ? setting : fallback;
  while (url.ends_with('/')) url.pop_back();
  return url;
}

}  // namespace platform
