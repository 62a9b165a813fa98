#include "server/flurry_init.h"

#include "engine/content/schema.h"
#include "platform/analytics_sink.h"

ENGINE_COMPONENT(FlurryInit);

void FlurryInit::Describe(engine::Schema<FlurryInit>& schema) {
  schema.Field("apiKeyAndroid", &FlurryInit::apiKeyAndroid);
}

void FlurryInit::OnCreate() {
  if (std::exchange(initialized, true)) return;
  platform::AnalyticsSink::Second().Start(
      {.crashReports = true, .logLevel = "INFO", .location = true, .apiKey = apiKeyAndroid});
}
