#pragma once

#include <string>

namespace platform {

// Where the online services are to be found.
class Servers {
 public:
  // `setting` is a service's entry under `servers` in design/settings.yaml.
  static std::string Address(const std::string& setting);

  // For the services whose setting is empty.
  static void SetDefault(std::string url) { fallback = std::move(url); }
  // For all services, whatever their settings say.
  static void SetOverride(std::string url) { forced = std::move(url); }

 private:
  static inline std::string fallback;
  static inline std::string forced;
};

}  // namespace platform
