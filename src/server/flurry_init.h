#pragma once

#include <string>

#include "engine/scene/component.h"

// Starts the second analytics service, once per process.
class FlurryInit : public engine::Component {
 public:
  static void Describe(engine::Schema<FlurryInit>& schema);

 private:
  void OnCreate() override;

  static inline bool initialized = false;

  std::string apiKeyAndroid;
};
