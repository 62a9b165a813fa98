#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "local_server/local_server.h"

// What the game's online services talk to: the server at `url` or, without one, a local server in this process.
// Make it after the Runtime and before the first scene.
class Backend {
 public:
  explicit Backend(const std::string& url);

  static local_server::Options LocalOptions(const std::filesystem::path& dataFolder, uint64_t seed);

  // Throws when another server is used.
  local_server::LocalServer& Local() { return local.value(); }

 private:
  std::optional<local_server::LocalServer> local;
};
