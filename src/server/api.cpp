/*
 * Runs the game's calls to its server. Each call builds an HttpRequest with Request, pairs it with
 * a reader for the reply in an Operation and hands both to Run, which answers with the result or,
 * after logging what went wrong, with nullopt; OrElse swaps that for a substitute value. Start has
 * to come before Login, as it fills in the name and password. Login comes before calls that need a
 * token, since ApplyLogin stores the one that Request attaches.
 */
#include "server/api.h"

#include "engine/content/schema.h"
#include "engine/core/paths.h"
#include "engine/net/http.h"
#include "engine/storage/crypto.h"
#include "engine/storage/json.h"
#include "engine/storage/prefs.h"
#include "engine/storage/secret_store.h"
#include "platform/device.h"
#include "platform/servers.h"
#include "server/api_logger.h"

ENGINE_COMPONENT(API);

using engine::FromJson;
using engine::Prefs;
using engine::ToJson;

namespace {

constexpr auto kUsernameKey = "api_username";
constexpr auto kPasswordKey = "api_password";

std::string Digest(std::string_view text) { return engine::ToBase64(engine::Sha256(text)); }
std::string DeriveUsername() { return "user_" + Digest(platform::Device::UniqueId().substr(0, 8)); }
// A different formula here would give an existing name a different password, and Start could no
// longer restore a lost one.
std::string DerivePassword(const std::string& username) {
  return Digest(username + ':' + platform::Device::UniqueId());
}

template <class T>
struct Operation {
  engine::HttpRequest request;
  // Turns the body of a 200 into the result, or throws.
  std::function<T(const std::string& body)> read;
  const char* successLine = nullptr;
  // Whether a refusal that cannot be read is logged with the address too.
  bool alwaysNamesUrl = false;
  // For the diagnostic log, once a reply of any status has come.
  std::string note;
};

template <class T>
void LogRefusal(const Operation<T>& operation, const std::string& body) {
  try {
    APILogger::LogFormat("{0}: {1}", operation.request.url, FromJson<wire::ErrorResponse>(body).error);
  } catch (const engine::Error& error) {
    if (!operation.alwaysNamesUrl) throw;
    APILogger::LogFormat("{0}: {1}", operation.request.url, error.what());
  }
}

// Takes the operation by value: the coroutine is suspended during Send, and a reference to the
// caller's temporary could dangle by the time it resumes.
template <class T>
API::Result<T> Run(Operation<T> operation) {
  const engine::HttpResponse response = co_await engine::Http::Send(operation.request);
  try {
    // Status 0 comes with an error in place of a reply, so it is thrown before the note, which
    // needs a reply.
    if (response.status == 0) throw engine::Error(response.error);
    if (!operation.note.empty()) engine::Log::Info(operation.note);
    // Only 200 is a success; a 204, say, ends in LogRefusal and nullopt.
    if (response.status == 200) {
      T result = operation.read(response.body);
      if (operation.successLine) APILogger::Log(operation.successLine);
      co_return result;
    }
    LogRefusal(operation, response.body);
  } catch (const std::exception& error) {
    APILogger::LogException(error);
  }
  co_return std::nullopt;
}

template <class T>
engine::Task<T> OrElse(API::Result<T> result, T (*failureValue)()) {
  const std::optional<T> value = co_await result;
  co_return value ? *value : failureValue();
}

template <class T>
T Needed(std::optional<T> member, std::string_view name) {
  // Throwing makes a reply without the member a failed call, where a default such as 0 would pass
  // for a real answer.
  if (!member) throw engine::Error("The reply lacks {}", name);
  return std::move(*member);
}

std::string ReadUserId(const std::string& body) {
  std::string id = FromJson<wire::IdResponse>(body).id;
  if (id.empty()) throw engine::Error("The reply lacks the user's id");
  return id;
}

// Tells a reply without a run from one whose run is all defaults.
struct RunPresence {
  engine::FieldList Fields() { return {{"data", data}}; }

  std::optional<wire::ChampionshipObject::Data> data;
};

}  // namespace

void API::Describe(engine::Schema<API>& schema) {
  schema.Field("_baseURL", &API::_baseURL).Optional("forceUpdateChampionship", &API::forceUpdateChampionship);
}

void API::OnCreate() {
  // A copy that comes with a later scene removes itself, so the token and runs of the first one
  // stay in use.
  if (Instance) return Owner().Destroy();
  Instance = this;
  Owner().KeepAcrossScenes();
}

void API::OnFirstFrame() { Start(); }

void API::OnFocus(bool focused) { focused ? APILogger::Load() : APILogger::Save(); }

void API::Start() {
  engine::SecretStore secrets(engine::Paths::Data());
  if (Prefs::Has(kPasswordKey) && !secrets.Get(kPasswordKey)) {
    // Stored in the new place before it leaves the old one, so an interruption in between loses
    // nothing.
    secrets.Set(kPasswordKey, Prefs::GetString(kPasswordKey));
    Prefs::Delete(kPasswordKey);
  }
  const bool firstStart = !Prefs::Has(kUsernameKey);
  username = firstStart ? DeriveUsername() : Prefs::GetString(kUsernameKey);
  // The password is stored first: a name that reached the disk without one could never log in again. It is made
  // again from the name and the device whenever none is held, as after a damaged or a lost store.
  if (!secrets.Get(kPasswordKey)) secrets.Set(kPasswordKey, DerivePassword(username));
  Prefs::SetString(kUsernameKey, username);
  Prefs::Save();
  password = secrets.Get(kPasswordKey).value_or("");
  isInitialized = true;
}

bool API::ShouldUpload(const std::string& level, bool finished, float runtime) const {
  // Any mode but Normal overrides the comparison: Always uploads everything, and what remains
  // uploads nothing.
  if (forceUpdateChampionship != UpdateMode::Normal) return forceUpdateChampionship == UpdateMode::Always;
  const auto stored = runtimes.find(level);
  return stored == runtimes.end() || stored->second.IsBeatenBy(finished, runtime);
}

engine::HttpRequest API::Request(const char* method, const std::vector<std::string>& path, std::string body) const {
  engine::HttpRequest request{.method = method, .url = platform::Servers::Address(_baseURL), .body = std::move(body)};
  // Encoded one by one, so a slash inside an id doesn't add a path level: "users" and "a/b" give
  // /users/a%2Fb.
  for (const std::string& segment : path) request.url += '/' + engine::EncodePathSegment(segment);
  if (!token.empty()) request.headers["Token"] = token;
  // Tests the member, as the parameter has been moved from by now.
  if (!request.body.empty()) request.headers["Content-Type"] = "application/json";
  return request;
}

void API::ApplyLogin(LoginResponse login) {
  // Both checks come before the first assignment, so a bad reply leaves the current session as it
  // was.
  if (login.token.empty() || login.user.id.empty()) throw engine::Error("The login reply lacks the token or the user");
  // The token becomes a header value in Request, where a line break would end the header early.
  if (engine::HasControlCharacter(login.token)) throw engine::Error("The login token holds a control character");
  token = std::move(login.token);
  user = std::move(login.user);
  runtimes.clear();
  // If a level comes twice, the later entry stays.
  for (const RuntimeObject& run : login.runtimes) runtimes[run.level] = run;
}

API::Result<API::UserObject> API::Login() {
  APILogger::Log("Login requested");
  const auto read = [self = engine::Ref<API>(this)](const std::string& body) {
    self->ApplyLogin(FromJson<LoginResponse>(body));
    return *self->user;
  };
  return Run<UserObject>({.request = Request("POST", {"auth", "login"}, ToJson(LoginRequest{username, password})),
                          .read = read,
                          .successLine = "Login successful",
                          .alwaysNamesUrl = true});
}

API::Result<std::string> API::UpdateUser(std::string id, engine::Named<UserObject::Data> data) {
  return Run<std::string>({Request("PUT", {"users", id}, data.get().ToString()), ReadUserId});
}

API::Result<std::string> API::ResetUser(std::string id) {
  APILogger::Log("ResetUser requested");
  return Run<std::string>({Request("DELETE", {"users", id}), ReadUserId, "ResetUser successful"});
}

API::Result<API::ChampionshipObject> API::GetChampionship(std::string userId, std::string level) {
  APILogger::Log("GetChampionship requested");
  const auto read = [](const std::string& body) {
    // Parsed only to see that a run is there; the result is dropped, and the next line reads the
    // whole reply.
    Needed(FromJson<RunPresence>(body).data, "the run");
    return FromJson<ChampionshipObject>(body);
  };
  return Run<ChampionshipObject>(
      {Request("GET", {"championships", userId, level}), read, "GetChampionship successful"});
}

// Sends whatever it is given; ShouldUpload is for the caller to ask first. The version becomes the
// last part of the path.
API::Result<std::string> API::UpdateChampionship(std::string userId, std::string level, int version,
                                                 engine::Named<ChampionshipObject::Data> data) {
  APILogger::Log("UpdateChampionship requested");
  return Run<std::string>(
      {.request = Request("PUT", {"championships", userId, level, std::to_string(version)}, data.get().ToString()),
       .read = [](const std::string& body) { return FromJson<UpdateChampionshipResponse>(body).id; },
       .successLine = "UpdateChampionship successful",
       .alwaysNamesUrl = true});
}

API::Result<std::vector<API::ChampionshipObject>> API::GetOpponents(engine::Named<GetOpponentsRequest> opponents) {
  APILogger::Log("GetOpponents requested: " + opponents.get().level);
  const std::string json = ToJson(opponents.get());
  const auto read = [](const std::string& body) {
    // An empty list is a valid answer, a missing one a failure.
    return Needed(FromJson<GetOpponentsResponse>(body).opponents, "the opponents");
  };
  return Run<std::vector<ChampionshipObject>>({.request = Request("POST", {"opponents"}, json),
                                               .read = read,
                                               .successLine = "GetOpponents successful",
                                               .note = json});
}

// A failure comes back as NaN, which compares unequal even to itself, so callers have to test with
// std::isnan.
engine::Task<float> API::GetTimeTrial(engine::Named<GetTimeTrialRequest> request) {
  APILogger::Log("GetTimeTrial requested");
  const auto read = [](const std::string& body) {
    return Needed(FromJson<GetTimeTrialResponse>(body).runtime, "the target time");
  };
  // The type is spelled out because it can't be deduced from a lambda, which converts to a
  // function pointer only once that type is known.
  return OrElse<float>(
      Run<float>({Request("POST", {"time-trial"}, ToJson(request.get())), read, "GetTimeTrialRequest successful"}),
      [] { return std::numeric_limits<float>::quiet_NaN(); });
}

// Falls back on Date::Now, and the caller can't tell which of the two times it got.
engine::Task<engine::Date> API::GetServerTime() {
  const auto read = [](const std::string& body) {
    return Needed(engine::Date::Parse(FromJson<GetServerTimeResponse>(body).time), "a readable time");
  };
  return OrElse(Run<engine::Date>({Request("GET", {"server-time"}), read}), engine::Date::Now);
}

API::Result<API::GetLevelRanksResponse> API::GetLevelRanks(std::string level, int from, int to) {
  const engine::HttpRequest request = Request("GET", {"ranks", level, std::to_string(from), std::to_string(to)});
  APILogger::Log("GetLevelRanks requested");
  engine::Log::Info("GetLevelRanksURL: {}", request.url);
  const auto read = [](const std::string& body) {
    // Logged before parsing, so a body that can't be read is still on record.
    engine::Log::Info("GetLevelRanksResponse: {}", body);
    return FromJson<GetLevelRanksResponse>(body);
  };
  return Run<GetLevelRanksResponse>({request, read, "GetLevelRanks successful"});
}
