#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// An analytics service. The desktop's two append a line per event to a size-bounded file in the data folder, and
// nothing leaves the machine.
class AnalyticsSink {
 public:
  using Parameters = std::vector<std::pair<std::string, std::string>>;

  struct Options {
    bool crashReports = false;
    std::string logLevel;
    bool location = false;
    std::string apiKey;
  };

  static AnalyticsSink& First();
  static AnalyticsSink& Second();

  virtual ~AnalyticsSink() = default;
  virtual void Start(const Options& options) = 0;
  virtual void Record(std::string_view event, const Parameters& parameters) = 0;
};

}  // namespace platform
