/*
 * Turns a request into the JSON text of its reply. The target is split and decoded once, then
 * compared with the route patterns in turn: those that need no login first, the rest in
 * AnswerSignedIn, where a matching route checks the token before it reads the body. Bad input
 * leaves as a Refusal, which carries the status. Accounts and runs come from the store, tracks
 * tells what a level id means, and bots supply opponents, target times and the rows that players
 * are ranked among.
 */
#include "local_server/routes.h"

#include <algorithm>

#include "engine/core/date.h"
#include "engine/net/http_message.h"
#include "engine/storage/crypto.h"
#include "engine/storage/files.h"
#include "engine/storage/json.h"
#include "local_server/refusal.h"

namespace local_server {
namespace {

using engine::ToJson;

// A request for more is refused, not cut down to this.
constexpr int kMostOpponents = 16;
// Leaderboard rows show minutes and seconds only.
constexpr float kLongestRankedTime = 3600;

// The adjacent literals join into one JSON text, so a piece must bring its own commas.
constexpr auto kMediation =
    R"({"version":"1",)"
    R"("admob":{"interstitial_ad_unit_id":"local-interstitial","rewarded_video_ad_unit_id":"local-rewarded",)"
    R"("smart_banner":"local-banner"},)"
    R"("interstitial_timer":120,"interstitial":["admob","chartboost"],"rewarded":["admob","chartboost"],)"
    R"("app_version":420})";

// Split first and decode after, so that an escaped slash stays inside its segment.
std::vector<std::string> Segments(std::string_view target) {
  // This also stops an empty target, for which substr(1) would throw std::out_of_range.
  Require(target.starts_with('/'), Refusal::kBadRequest, "malformed path");
  // For "/a/b?x" the "?" is at 4, so 3 characters are taken from index 1: "a/b". Without a query,
  // npos - 1 is still longer than the target, and substr takes all the rest.
  std::vector<std::string> segments = engine::Split(target.substr(1, target.find('?') - 1), '/');
  for (std::string& segment : segments) {
    const std::optional<std::string> decoded = engine::DecodePathSegment(segment);
    Require(decoded.has_value(), Refusal::kBadRequest, "malformed path");
    segment = *decoded;
  }
  return segments;
}

// "*" stands for any one segment.
bool Matches(const Request& request, const std::vector<std::string>& path, std::string_view method,
             std::string_view pattern) {
  // The pattern's segment must stay the first argument, as it is the first range below. A "*" that
  // a client sends is then plain text and no wildcard.
  const auto fits = [](const std::string& wanted, const std::string& given) {
    return wanted == "*" || wanted == given;
  };
  return request.method == method && std::ranges::equal(engine::Split(pattern.substr(1), '/'), path, fits);
}

template <class Record>
Record Body(const Request& request) {
  // A parse failure is the client's doing, so it has to leave as a Refusal with status 400 and not
  // as a plain engine::Error.
  try {
    return engine::FromJson<Record>(request.body);
  } catch (const engine::Error& error) {
    throw Refusal(Refusal::kBadRequest, error.what());
  }
}

bool IsCar(int car) { return car >= 0 && car < wire::kCarCount; }

// Levels reach one past the top when a difficulty offset is added.
template <class Record>
Record BodyWithCar(const Request& request) {
  const auto record = Body<Record>(request);
  const auto within = [](int value, int top) { return value >= 0 && value <= top; };
  // With kTopLevel at 19, a level of 20 still passes and 21 is refused.
  Require(IsCar(record.car) && within(record.engine, kTopLevel + 1) && within(record.control, kTopLevel + 1),
          Refusal::kBadRequest, "the car or one of its levels is out of range");
  return record;
}

int Integer(const std::string& segment) {
  const std::optional<int> value = engine::ParseInt(segment);
  Require(value.has_value(), Refusal::kBadRequest, "the path lacks an integer");
  return *value;
}

}  // namespace

// Members are built in the order in which the class declares them, so tracks must stay declared
// before bots, which is built from it.
Routes::Routes(const Options& options)
    : options(options), store(options.folder / "server.db"), tracks(options.rivals), bots(tracks, options.seed) {}

std::string Routes::Answer(const Request& request) {
  const Path path = Segments(request.target);
  const auto is = [&](auto method, auto pattern) { return Matches(request, path, method, pattern); };

  if (is("POST", "/auth/login")) return ToJson(Login(Body<wire::LoginRequest>(request)));
  // With an offset rather than "Z" the client turns it into local time, which its stored dates are in.
  if (is("GET", "/server-time"))
    return ToJson(wire::GetServerTimeResponse{engine::Date::UtcNow().ToString() + "+00:00"});
  if (is("GET", "/remote-config")) return RemoteConfig();
  if (is("GET", "/api/mediation/*/*/*")) {
    // The match guarantees five segments, the key and the secret being the last two. path[2] may
    // be anything.
    Require(engine::SameSecret(path[3], options.mediationKey) && engine::SameSecret(path[4], options.mediationSecret),
            Refusal::kUnauthorized, "wrong key or secret");
    return kMediation;
  }
  return AnswerSignedIn(request, path);
}

// Gives 404 for what no route matches, whether or not the token is good. A new route here has to
// call signedIn or pathUser itself, as nothing does it beforehand.
std::string Routes::AnswerSignedIn(const Request& request, const Path& path) {
  const auto is = [&](auto method, auto pattern) { return Matches(request, path, method, pattern); };
  const auto signedIn = [&] {
    const std::optional<std::string> owner = store.TokenOwner(request.token);
    Require(owner.has_value(), Refusal::kUnauthorized, "not logged in");
    return *owner;
  };
  // For routes whose second segment is a user id. A bad token gives 401, a good one of another
  // user 403.
  const auto pathUser = [&] {
    Require(signedIn() == path[1], Refusal::kForbidden, "that is another user");
    return path[1];
  };

  if (is("PUT", "/users/*")) {
    // The owner is checked before the body is parsed, so a stranger learns nothing about the
    // body's faults.
    const std::string user = pathUser();
    const auto profile = Body<wire::UserObject::Data>(request);
    Require(engine::Utf16Length(profile.name) <= wire::kLongestName, Refusal::kBadRequest, "the name is too long");
    Require(!engine::HasControlCharacter(profile.name), Refusal::kBadRequest, "the name holds a control character");
    Require(std::ranges::all_of(profile.cars, [](const wire::CarObject& car) { return IsCar(car.car); }),
            Refusal::kBadRequest, "a car is out of range");
    store.SetProfile(user, profile);
    return ToJson(wire::IdResponse{user});
  }
  // The account lives on under a new id, which is what the reply holds. The token moves along with
  // it, so a path with the old id gives 403 from then on.
  if (is("DELETE", "/users/*")) return ToJson(wire::IdResponse{store.Reset(pathUser())});
  if (is("GET", "/championships/*/*")) return ToJson(StoredRun(pathUser(), path[2]));
  if (is("PUT", "/championships/*/*/*")) {
    const std::string user = pathUser();
    // Called for its check alone: the last segment must be an integer, but its value is not used.
    Integer(path[3]);
    return ToJson(Upload(user, path[2], BodyWithCar<Store::Run>(request)));
  }
  if (is("POST", "/opponents")) {
    // Being logged in is enough here, so the id is dropped.
    signedIn();
    const auto wanted = BodyWithCar<wire::GetOpponentsRequest>(request);
    Require(wanted.limit >= 0 && wanted.limit <= kMostOpponents, Refusal::kBadRequest, "the limit is out of range");
    return ToJson(wire::GetOpponentsResponse{bots.Opponents(wanted)});
  }
  if (is("POST", "/time-trial")) {
    signedIn();
    return ToJson(wire::GetTimeTrialResponse{bots.TargetTime(BodyWithCar<wire::GetTimeTrialRequest>(request))});
  }
  if (is("GET", "/ranks/*/*/*")) {
    const std::string user = signedIn();
    return ToJson(Ranks(user, path[1], Integer(path[2]), Integer(path[3])));
  }
  // A known path with the wrong method ends here too.
  throw Refusal(Refusal::kNotFound, "unknown route");
}

wire::LoginResponse Routes::Login(const wire::LoginRequest& login) {
  Require(!login.username.empty(), Refusal::kBadRequest, "the user name is missing");
  Require(!engine::HasControlCharacter(login.username), Refusal::kBadRequest,
          "the user name holds a control character");
  // An unknown name is registered on the spot, so a missing result can only mean a wrong password.
  const std::optional<std::string> user = store.SignIn(login.username, login.password);
  Require(user.has_value(), Refusal::kUnauthorized, "wrong password");
  return {store.IssueToken(*user), store.User(*user), store.Runtimes(*user)};
}

wire::ChampionshipObject Routes::StoredRun(const std::string& userId, const std::string& level) {
  const std::optional<Store::Run> run = store.FindRun(userId, level);
  Require(run.has_value(), Refusal::kNotFound, "no stored run");
  return {userId + ":" + level, *run, store.User(userId)};
}

// A client that has not logged in lately may send a worse race than the stored one. Of totals the latest counts.
wire::IdResponse Routes::Upload(const std::string& userId, const std::string& level, const Store::Run& run) {
  // Find refuses an unknown level with 404, so no run is stored for one. The star and distance
  // levels have no track, and that is what marks a total.
  const bool isTotal = !tracks.Find(level).track;
  // Either way a run on the wrong side of zero would rank above every real one.
  Require(isTotal ? run.runtime < 0 : run.runtime > 0, Refusal::kBadRequest,
          isTotal ? "a total is stored below zero" : "the time is not above zero");
  const std::optional<Store::Run> stored = store.FindRun(userId, level);
  // The test for a missing run must stay ahead of the comparison, which reads *stored. The reply
  // is the same whether or not the new run replaces the old.
  if (isTotal || !stored ||
      wire::RuntimeObject{level, stored->runtime, stored->finished}.IsBeatenBy(run.finished, run.runtime)) {
    store.SetRun(userId, level, run);
  }
  return {userId + ":" + level};
}

// Merges the bots' rows with the stored finishers, ranks them by time and cuts out the window from
// `from` to `to`, both included. Totals are below zero, so the same ascending sort puts -120 ahead
// of -90.
wire::GetLevelRanksResponse Routes::Ranks(const std::string& userId, const std::string& level, int from, int to) {
  std::vector<wire::LevelRankObject> rows = bots.Board(level);
  for (wire::LevelRankObject& finisher : store.Finishers(level)) {
    // An upload may hold level 20, one past the top; the board shows it as 19.
    finisher.engine = std::min(finisher.engine, kTopLevel);
    // A time of exactly 3600 is left out too. Its driver then has no rank on the board.
    if (finisher.runtime < kLongestRankedTime) rows.push_back(finisher);
  }
  // Being stable, the sort keeps bots ahead of players with the same time, and earlier uploads
  // ahead of later ones.
  std::ranges::stable_sort(rows, {}, &wire::LevelRankObject::runtime);

  wire::GetLevelRanksResponse board;
  for (int rank = 0; wire::LevelRankObject & row : rows) {
    row.rank = ++rank;
    // This replaces the whole board, so the total and the window must be filled in after the loop.
    if (row.user_id == userId) board = {row.runtime, row.rank, row.car, row.engine, row.control};
  }
  board.total = engine::Count(rows);

  // A window that starts below 1 lies around the player.
  const bool relative = from < 1;
  // Without a row of their own there is nothing to lie around, so the player gets just the total.
  if (relative && board.rank == 0) return board;
  // For a player ranked 10, a window of -2 to 2 gives ranks 8 to 12. A window of 1 to 50 counts
  // from the top, with an origin of 0.
  const int origin = relative ? board.rank : 0;
  for (const wire::LevelRankObject& row : rows) {
    if (row.rank - origin >= from && row.rank - origin <= to) board.ranks.push_back(row);
  }
  return board;
}

// The file is read anew for every request, so an edit shows without a restart. Its text is passed
// on unparsed.
std::string Routes::RemoteConfig() const {
  const std::filesystem::path file = options.folder / "remote-config.json";
  return engine::FileExists(file) ? engine::ReadFile(file) : "{}";
}

}  // namespace local_server
