// Any text as the reply of the remote-configuration server, read as the game reads it: texts by key, each of which
// may also be a whole number. Refusing is fine; crashing is not, and what is accepted must read back unchanged.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/text.h"
#include "fuzz/quiet.h"
#include "fuzz/read_back.h"
#include "platform/remote_config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::SilenceLog();
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  if (const auto values = fuzz::ReadBack(body, &platform::RemoteConfig::ReadReply)) {
    for (const auto& [key, text] : *values) engine::ParseInt64(text);
  }
  return 0;
}
