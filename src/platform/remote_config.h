#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/net/task.h"

namespace platform {

// Values that a server can change without a new release. Fetched values last for the process.
class RemoteConfig {
 public:
  // Empty and 0 for an unknown key. A remote text that is no integer leaves `integer` at the default.
  struct Value {
    std::string text;
    int64_t integer = 0;
  };

  static void SetDefaults(std::vector<std::pair<std::string, std::string>> values);
  // True when the server sent values. The task throws when the fetch fails, and the values in force stay.
  static engine::Task<bool> FetchAndActivate();
  // The server's reply, an object of texts by key; throws on any other.
  static std::map<std::string, std::string> ReadReply(std::string_view body);
  // Those with a default first, in their order.
  static std::vector<std::string> Keys();
  static Value Get(const std::string& key);
};

}  // namespace platform
