/*
 * Points the game's services at a given server or, for an empty url, starts a local one and makes
 * its address the default.
 */
#include "app/backend.h"

#include "engine/content/design.h"
#include "engine/core/paths.h"
#include "engine/scene/runtime.h"
#include "platform/servers.h"

Backend::Backend(const std::string& url) {
  platform::Servers::SetOverride(url);
  if (!url.empty()) return;
  local.emplace(LocalOptions(engine::Paths::Data(), engine::Runtime::Options().seed));
  // The address exists only once the server does, so this follows emplace.
  platform::Servers::SetDefault(local->Url());
}

local_server::Options Backend::LocalOptions(const std::filesystem::path& dataFolder, uint64_t seed) {
  const engine::Node& mediation = engine::Design::Get("settings")["mediation"];
  return {.folder = dataFolder / "server",
          .rivals = engine::Paths::Baked() / "rivals",
          .seed = seed,
          .mediationKey = std::string(mediation["key"].Text()),
          .mediationSecret = std::string(mediation["secret"].Text())};
}
