#pragma once

#include <string>

namespace platform {

// The machine that the game runs on.
class Device {
 public:
  // 32 random hexadecimal digits, made once and kept in the data folder. They tell nothing about the machine.
  static std::string UniqueId();
  static std::string PlatformName() { return "Linux"; }
  static std::string Manufacturer();
  static std::string Model();
  // Shows a web or mail link in the player's browser; anything else is refused. On simulated time it is only logged.
  static void OpenLink(const std::string& url);
};

}  // namespace platform
