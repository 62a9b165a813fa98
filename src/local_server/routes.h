#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "local_server/bots.h"
#include "local_server/local_server.h"
#include "local_server/store.h"

namespace local_server {

// What the game, mediation and configuration servers answer. One request at a time.
class Routes {
 public:
  explicit Routes(const Options& options);

  // The JSON body of a 200. Throws Refusal for any other outcome that is the client's doing.
  std::string Answer(const Request& request);

 private:
  using Path = std::vector<std::string>;

  std::string AnswerSignedIn(const Request& request, const Path& path);
  wire::LoginResponse Login(const wire::LoginRequest& login);
  wire::ChampionshipObject StoredRun(const std::string& userId, const std::string& level);
  wire::IdResponse Upload(const std::string& userId, const std::string& level, const Store::Run& run);
  wire::GetLevelRanksResponse Ranks(const std::string& userId, const std::string& level, int from, int to);
  std::string RemoteConfig() const;

  Options options;
  Store store;
  Tracks tracks;
  Bots bots;
};

}  // namespace local_server
