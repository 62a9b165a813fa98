/*
 * Records an event in both sinks, First before Second; the overload for a single name and value
 * wraps them as a list and goes through the other one.
 */
#include "server/analytics.h"

void Analytics::Log(std::string_view eventName, const Parameters& eventParams) {
  platform::AnalyticsSink::First().Record(eventName, eventParams);
  platform::AnalyticsSink::Second().Record(eventName, eventParams);
}

void Analytics::Log(std::string_view eventName, std::string paramName, std::string paramValue) {
  Log(eventName, Parameters{{std::move(paramName), std::move(paramValue)}});
}
