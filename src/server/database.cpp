#include "server/database.h"

#include "engine/content/schema.h"

ENGINE_COMPONENT(Database);

using engine::Log;
using platform::RemoteConfig;

namespace {

constexpr auto kDifficultyKey = "opponent_difficulty_offset";

}  // namespace

void Database::OnCreate() {
  if (Instance) {
    Owner().Destroy();
  } else {
    Instance = this;
    Owner().KeepAcrossScenes();
    RemoteConfig::SetDefaults({{"Career_reward_multiplier", "100"},
                               {"Adventure_reward_multiplier", "100"},
                               {"Quicktour_reward_multiplier", "100"},
                               {"Career_XP_reward", "40"},
                               {"Quicktour_XP_reward", "80"},
                               {"Challenge_min_version", "420"},
                               {kDifficultyKey, DifficultyData().ToJson()},
                               {"daily_reward_video_on", "1"}});
  }
  Fetch();
}

void Database::OnFocus(bool focused) {
  if (focused) Fetch();
}

engine::Task<> Database::Fetch() {
  Log::Info("Firebase config: fetching data");
  try {
    const bool activated = co_await RemoteConfig::FetchAndActivate();
    Log::Info("Firebase config: data fetch complete: {}", activated ? "True" : "False");
    for (const std::string& key : RemoteConfig::Keys()) Log::Info("{0}: {1}", key, GetValue(key).text);
  } catch (const engine::Error& error) {
    Log::Warning("The remote configuration could not be fetched: {}", error.what());
  }
}

RemoteConfig::Value Database::GetValue(const std::string& parameter) { return RemoteConfig::Get(parameter); }
int Database::GetInt(const std::string& parameter) { return static_cast<int>(GetValue(parameter).integer); }
float Database::GetPercentage(const std::string& parameter) {
  return static_cast<float>(GetValue(parameter).integer) * 0.01f;
}

DifficultyData Database::GetDifficultyData() {
  try {
    return DifficultyData::FromJson(GetValue(kDifficultyKey).text);
  } catch (const engine::Error& error) {
    Log::Warning("The remote difficulty offsets cannot be read: {}", error.what());
    return {};
  }
}
