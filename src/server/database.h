#pragma once

#include <string>

#include "engine/scene/component.h"
#include "platform/remote_config.h"
#include "server/difficulty_data.h"

// Tuning values that the remote configuration may change. Every copy, and every return to the app, fetches them anew.
class Database : public engine::Component {
 public:
  static inline engine::Ref<Database> Instance;

  static platform::RemoteConfig::Value GetValue(const std::string& parameter);
  static int GetInt(const std::string& parameter);
  // 150 gives 1.5.
  static float GetPercentage(const std::string& parameter);
  // All zeros when the remote text cannot be read.
  static DifficultyData GetDifficultyData();

 private:
  void OnCreate() override;
  void OnFocus(bool focused) override;

  static engine::Task<> Fetch();
};
