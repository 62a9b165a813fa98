#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/date.h"
#include "engine/net/http_message.h"
#include "engine/net/task.h"
#include "engine/scene/component.h"
#include "server/wire_records.h"

// The one client of the game server. Every operation ends exactly once, with its result or its failure value, and
// writes its failures to the APILogger. Requests run on a worker thread; all state here is the main thread's.
class API : public engine::Component {
 public:
  using LoginRequest = wire::LoginRequest;
  using LoginResponse = wire::LoginResponse;
  using UserObject = wire::UserObject;
  using CarObject = wire::CarObject;
  using RuntimeObject = wire::RuntimeObject;
  using ChampionshipObject = wire::ChampionshipObject;
  using GetOpponentsRequest = wire::GetOpponentsRequest;
  using GetOpponentsResponse = wire::GetOpponentsResponse;
  using GetTimeTrialRequest = wire::GetTimeTrialRequest;
  using GetTimeTrialResponse = wire::GetTimeTrialResponse;
  using GetServerTimeResponse = wire::GetServerTimeResponse;
  using UpdateUserResponse = wire::UpdateUserResponse;
  using ResetUserResponse = wire::ResetUserResponse;
  using UpdateChampionshipResponse = wire::UpdateChampionshipResponse;
  using GetLevelRanksResponse = wire::GetLevelRanksResponse;
  using LevelRankObject = wire::LevelRankObject;
  using ErrorResponse = wire::ErrorResponse;

  enum class UpdateMode { Normal, Always, Never };

  // None is the failure value.
  template <class T>
  using Result = engine::Task<std::optional<T>>;

  static inline engine::Ref<API> Instance;

  static void Describe(engine::Schema<API>& schema);
  static bool IsInitialized() { return isInitialized; }

  // Reads the credentials, deriving them from the device when there are none.
  void Start();

  const std::string& Username() const { return username; }
  const std::string& Password() const { return password; }
  // These three are as the last successful login left them; an upload does not change the Runtimes.
  const std::string& Token() const { return token; }
  const std::optional<UserObject>& User() const { return user; }
  const std::map<std::string, RuntimeObject>& Runtimes() const { return runtimes; }

  UpdateMode ForceUpdateChampionship() const { return forceUpdateChampionship; }
  // That mode applied to a run: normally it is uploaded when it beats the one in Runtimes.
  bool ShouldUpload(const std::string& level, bool finished, float runtime) const;

  Result<UserObject> Login();
  // These two give the id that the user has from now on.
  Result<std::string> UpdateUser(std::string id, engine::Named<UserObject::Data> data);
  Result<std::string> ResetUser(std::string id);
  // None also when the user has no run there.
  Result<ChampionshipObject> GetChampionship(std::string userId, std::string level);
  Result<std::string> UpdateChampionship(std::string userId, std::string level, int version,
                                         engine::Named<ChampionshipObject::Data> data);
  Result<std::vector<ChampionshipObject>> GetOpponents(engine::Named<GetOpponentsRequest> opponents);
  // Not-a-number on failure.
  engine::Task<float> GetTimeTrial(engine::Named<GetTimeTrialRequest> request);
  // The device's local time on failure.
  engine::Task<engine::Date> GetServerTime();
  Result<GetLevelRanksResponse> GetLevelRanks(std::string level, int from, int to);

 private:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFocus(bool focused) override;

  engine::HttpRequest Request(const char* method, const std::vector<std::string>& path, std::string body = {}) const;
  void ApplyLogin(LoginResponse login);

  static inline bool isInitialized = false;

  std::string _baseURL;
  UpdateMode forceUpdateChampionship = UpdateMode::Normal;

  std::string username;
  std::string password;
  std::string token;
  std::optional<UserObject> user;
  std::map<std::string, RuntimeObject> runtimes;
};
