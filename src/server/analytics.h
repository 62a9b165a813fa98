#pragma once

#include <string>
#include <string_view>

#include "platform/analytics_sink.h"

// The one way to report a usage event: it goes to both analytics services.
class Analytics {
 public:
  // Name and value pairs, sent in this order.
  using Parameters = platform::AnalyticsSink::Parameters;

  static void Log(std::string_view eventName, const Parameters& eventParams = {});
  static void Log(std::string_view eventName, std::string paramName, std::string paramValue);
};
