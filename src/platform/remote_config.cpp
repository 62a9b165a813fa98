/*
 * Keeps two process-wide sets of texts, the game's defaults and what the server sent, and looks
 * through both at each `Get`, so a fetched value counts from the next call on.
 */
#include "platform/remote_config.h"

#include <algorithm>

#include "engine/content/design.h"
#include "engine/net/http.h"
#include "engine/storage/json.h"
#include "platform/servers.h"

namespace platform {
namespace {

std::vector<std::pair<std::string, std::string>> defaults;
std::map<std::string, std::string> remote;

}  // namespace

void RemoteConfig::SetDefaults(std::vector<std::pair<std::string, std::string>> values) {
  defaults = std::move(values);
}

engine::Task<bool> RemoteConfig::FetchAndActivate() {
  const std::string server =
      Servers::Address(std::string(engine::Design::Get("settings")["servers"]["remoteConfig"].Text()));
  const engine::HttpResponse response = co_await engine::Http::Get(server + "/remote-config");
  if (response.status == 0) throw engine::Error(response.error);
  if (response.status != 200) throw engine::Error("status {}", response.status);
  // The reply is parsed in full before `remote` is touched, so a malformed one throws and changes
  // nothing.
  const auto fetched = ReadReply(response.body);
  // Merges: a key missing from this reply keeps the value fetched earlier.
  for (const auto& [key, text] : fetched) remote[key] = text;
  co_return !fetched.empty();
}

std::map<std::string, std::string> RemoteConfig::ReadReply(std::string_view body) {
  return engine::FromJson<std::map<std::string, std::string>>(body);
}

std::vector<std::string> RemoteConfig::Keys() {
  std::vector<std::string> keys;
  for (const auto& entry : defaults) keys.push_back(entry.first);
  for (const auto& entry : remote) {
    if (std::ranges::find(keys, entry.first) == keys.end()) keys.push_back(entry.first);
  }
  return keys;
}

// Defaults are taken first and the remote text last, so the remote one wins. With a default of
// "5", a remote "8" gives "8" and 8, while a remote "off" gives "off" and 5.
RemoteConfig::Value RemoteConfig::Get(const std::string& key) {
  Value value;
  const auto take = [&value](const std::string& text) {
    value = {text, engine::ParseInt64(text).value_or(value.integer)};
  };
  for (const auto& [name, text] : defaults) {
    if (name == key) take(text);
  }
  if (const auto found = remote.find(key); found != remote.end()) take(found->second);
  return value;
}

}  // namespace platform
