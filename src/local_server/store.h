#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "local_server/sqlite.h"
#include "server/wire_records.h"

namespace local_server {

// Users, their tokens and their runs. Every change is one statement, and is in the file when its call returns.
class Store {
 public:
  using Run = wire::ChampionshipObject::Data;
  static constexpr int kTokensPerUser = 4;

  // A damaged file is set aside; players then get a new account at their next login.
  explicit Store(const std::filesystem::path& file);

  // Gives the user's id, creating the user when the name is new; none for a wrong password.
  std::optional<std::string> SignIn(const std::string& username, const std::string& password);
  // The tokens of the user's earlier logins, but for the latest kTokensPerUser, stop working.
  std::string IssueToken(const std::string& userId);
  std::optional<std::string> TokenOwner(const std::string& token);

  wire::UserObject User(const std::string& userId);
  void SetProfile(const std::string& userId, const wire::UserObject::Data& profile);
  // Hands the credentials and tokens to a new, empty user, and gives that one's id.
  std::string Reset(const std::string& userId);

  std::vector<wire::RuntimeObject> Runtimes(const std::string& userId);
  std::optional<Run> FindRun(const std::string& userId, const std::string& level);
  void SetRun(const std::string& userId, const std::string& level, const Run& run);
  // The finished runs of a level, oldest upload first and not yet ranked.
  std::vector<wire::LevelRankObject> Finishers(const std::string& level);

 private:
  Sqlite database;
};

}  // namespace local_server
