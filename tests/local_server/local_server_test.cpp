/*
 * Runs the local server in this process on a temporary folder and talks to it over HTTP the way a
 * game client would. The fixture writes sample rivals, starts the server and logs in ana, and its
 * helpers turn typed requests and replies into JSON and back. Tests then restart, damage or kill
 * the server on the same folder, so what they read back afterwards has come through the database
 * file. The last test needs no server and loads a rival index directly.
 */
#include "local_server/local_server.h"

#include <gmock/gmock.h>

#include <csignal>
#include <set>

#include "dev/process.h"
#include "dev/sample_rivals.h"
#include "engine/core/paths.h"
#include "engine/net/http_client.h"
#include "engine/storage/crypto.h"
#include "engine/storage/files.h"
#include "engine/storage/json.h"
#include "local_server/store.h"
#include "local_server/tracks.h"
#include "race/ghost/ghost_data.h"
#include "server/wire_records.h"

namespace {

using engine::Format;
using engine::FromJson;
using engine::ToJson;
using Upload = wire::ChampionshipObject::Data;
using Board = wire::GetLevelRanksResponse;

class LocalServer : public testing::Test {
 protected:
  // The rivals are on disk before SetUp starts a server that is given their folder.
  LocalServer() { dev::WriteSampleRivals(folder / "rivals"); }
  void SetUp() override {
    Start();
    ana = Login("ana");
  }

  // Also serves as a restart in the middle of a test. The old server is gone before the new one
  // opens the same folders, and url is taken anew because the address may differ.
  void Start() {
    server.reset();
    url = server.emplace(local_server::Options{folder / "server", folder / "rivals", 0, 1, "key", "secret"}).Url();
  }
  // Waits for the reply and hands it back whatever its status, so refusals can be examined.
  // Requests that must succeed go through Ask.
  engine::HttpResponse Send(std::string method, std::string path, std::string token, std::string body = "") {
    return client.Send({method, url + path, {{"Token", token}, {"Content-Type", "application/json"}}, body}).get();
  }
  template <class Reply>
  Reply Ask(std::string method, std::string path, const wire::LoginResponse& as, std::string body = "") {
    const engine::HttpResponse response = Send(method, path, as.token, body);
    // This does not end the test, so the body of a refused request is still parsed on the next
    // line.
    EXPECT_EQ(response.status, 200) << path << " " << response.body << response.error;
    return FromJson<Reply>(response.body);
  }
  // The first login under a name creates the user, so no test registers anybody. All users share
  // one password.
  wire::LoginResponse Login(std::string name) {
    return Ask<wire::LoginResponse>("POST", "/auth/login", {}, ToJson(wire::LoginRequest{name, "sesame"}));
  }
  void Put(const wire::LoginResponse& as, std::string level, const Upload& run) {
    Ask<wire::IdResponse>("PUT", Format("/championships/{}/{}/2", as.user.id, level), as, ToJson(run));
  }
  Upload Stored(std::string level) {
    return Ask<wire::ChampionshipObject>("GET", Format("/championships/{}/{}", ana.user.id, level), ana).data;
  }
  // The board's own rank is ana's, since the request carries her token. A from of 0 or less makes
  // both bounds relative to that rank.
  Board Ranks(std::string level, int from, int to) {
    return Ask<Board>("GET", Format("/ranks/{}/{}/{}", level, from, to), ana);
  }
  std::vector<wire::ChampionshipObject> Opponents(std::string category, int car, int engine) {
    const wire::GetOpponentsRequest request{"Level0-0", 2, category, 5, car, engine, 0};
    return Ask<wire::GetOpponentsResponse>("POST", "/opponents", ana, ToJson(request)).opponents.value();
  }
  float Target(std::string category, int engine) {
    const wire::GetTimeTrialRequest request{"Level0-0", 2, category, 0, engine, 0};
    return Ask<wire::GetTimeTrialResponse>("POST", "/time-trial", ana, ToJson(request)).runtime.value();
  }

  // Declared before the server so that it is destroyed after it. The folder path below is also
  // initialized from it.
  dev::TemporaryFolder temporary;
  std::filesystem::path folder = temporary.Path();
  std::optional<local_server::LocalServer> server;
  std::string url;
  engine::HttpClient client;
  wire::LoginResponse ana;
};

TEST_F(LocalServer, RefusesStrangersAndNonsenseAndChangesNothing) {
  const std::string eve = Login("eve").token;
  const std::string user = "/users/" + ana.user.id;
  const std::string run = Format("/championships/{}/Level0-0", ana.user.id);
  // The quote and the SQL must be stored as plain text. The word DROP is looked for again in the
  // database file at the end.
  Ask<wire::IdResponse>("PUT", user, ana, R"({"name":"'); DROP --"})");
  Put(ana, "Level0-0", {.finished = true, .runtime = 50});
  // Logs in again to read what the server holds. The token is left out of the result because each
  // login brings another.
  const auto state = [&] {
    const wire::LoginResponse login = Login("ana");
    return ToJson(login.user) + ToJson(login.runtimes);
  };
  const std::string before = state();
  // Would beat the stored time of 50, so a wrongly accepted upload would show up in the state.
  const std::string better = R"({"finished":true,"runtime":1})";

  // Bad values sit next to good ones where partial writes could slip through: the name Ana and car
  // 3 come before car -5, and none of them may be kept. 1e39 is valid JSON but too large for a
  // float, and %2F puts a slash inside the level name. The 413 body is valid JSON padded with 3
  // MiB of spaces, so only its size is at fault.
  const struct {
    int status;
    std::string method, path, token, body;
  } cases[] = {
      {401, "POST", "/auth/login", "", R"({"username":"ana","password":"guess"})"},
      {401, "PUT", user, "", "{}"},
      {401, "GET", "/ranks/career-release/1/5", "made-up", ""},
      {401, "POST", "/opponents", "", "{}"},
      {401, "GET", "/api/mediation/1/key/guess", "", ""},
      {403, "PUT", user, eve, "{}"},
      {403, "DELETE", user, eve, ""},
      {403, "GET", run, eve, ""},
      {403, "PUT", run + "/2", eve, better},
      {400, "POST", "/auth/login", "", "{}"},
      {400, "PUT", user, ana.token, ""},
      {400, "PUT", user, ana.token, R"({"name":"Fifteen letters"})"},
      {400, "PUT", run + "/2", ana.token, R"({"finished":true,"runtime":"1"})"},
      {400, "PUT", run + "/2", ana.token, R"({"finished":true,"runtime":1,"car":16})"},
      {400, "PUT", run + "/2", ana.token, R"({"finished":true,"runtime":1,"car":-5})"},
      {400, "PUT", run + "/2", ana.token, R"({"finished":true,"runtime":-1})"},
      {400, "PUT", run + "/2", ana.token, R"({"finished":false,"runtime":0})"},
      {400, "PUT", run + "/2", ana.token, R"({"finished":true,"runtime":1e39})"},
      {400, "PUT", Format("/championships/{}/career-release/0", ana.user.id), ana.token, better},
      {400, "PUT", user, ana.token, R"({"name":"Ana","cars":[{"car":3},{"car":-5}]})"},
      {400, "PUT", user, ana.token, R"({"cars":[{"car":16}]})"},
      {400, "PUT", user, ana.token, R"({"name":"A\u0000na"})"},
      {400, "PUT", user, ana.token, R"({"name":"A\tna"})"},
      {400, "POST", "/auth/login", "", R"({"username":"ana\u0000","password":"sesame"})"},
      {400, "PUT", run + "/two", ana.token, better},
      {400, "POST", "/opponents", ana.token, R"({"level":"Level0-0","limit":2000000000})"},
      {400, "GET", "/ranks/%zz/1/5", ana.token, ""},
      {404, "PUT", run + "%2F2/2", ana.token, better},
      {404, "POST", "/opponents", ana.token, R"({"level":"../index.json","limit":1})"},
      {404, "GET", Format("/championships/{}/career-release", ana.user.id), ana.token, ""},
      {404, "GET", "/ranks/TimeSprint-1-1/1/5", ana.token, ""},
      {404, "GET", "/", "", ""},
      {413, "PUT", run + "/2", ana.token, better + std::string(3 << 20, ' ')},
  };
  for (const auto& [status, method, path, token, body] : cases) {
    const engine::HttpResponse response = Send(method, path, token, body);
    ASSERT_EQ(response.status, status) << method << " " << path << " " << response.error;
    EXPECT_NE(FromJson<wire::ErrorResponse>(response.body).error, "");
  }
  EXPECT_EQ(state(), before);

  // Closes the database before its file is read as raw bytes.
  server.reset();
  const std::string database = engine::ReadFile(folder / "server/server.db");
  // Finding this text shows that stored strings are readable in the file, which gives the next
  // check its meaning: password and token must not be there in plain form.
  EXPECT_TRUE(engine::Contains(database, "DROP"));
  EXPECT_FALSE(engine::Contains(database, "sesame") || engine::Contains(database, ana.token));
}

TEST_F(LocalServer, OnlyTheLatestLoginsOfAUserKeepTheirTokens) {
  const std::string eve = Login("eve").token;
  std::vector<std::string> tokens = {ana.token};
  // Makes ten tokens with ana's first one, oldest at index 0.
  for (int login = 0; login < 9; ++login) tokens.push_back(Login("ana").token);
  const auto works = [&](const std::string& token) { return Send("GET", "/ranks/Level0-0/1/5", token).status == 200; };
  // If the limit were 4, tokens 0 to 5 would be refused and 6 to 9 would work.
  for (int login = 0; login < 10; ++login)
    EXPECT_EQ(works(tokens.at(login)), login >= 10 - local_server::Store::kTokensPerUser) << login;
  // Eve logged in before nine of ana's logins, so the limit counts per user.
  EXPECT_TRUE(works(eve));
}

TEST_F(LocalServer, KeepsTheBetterRaceAndTheLatestTotal) {
  // The rows build on each other, so their order matters. Among unfinished runs the longer one
  // wins, as 30 replaces 20. A finished run beats an unfinished one even with a higher time, and
  // among finished runs the lower time wins.
  const struct {
    bool finished;
    float runtime, kept;
  } uploads[] = {{false, 20, 20},    {false, 10, 20},   {false, 30, 30},           {true, 70.1f, 70.1f},
                 {false, 99, 70.1f}, {true, 71, 70.1f}, {true, 1 / 3.0f, 1 / 3.0f}};
  for (const auto& [finished, runtime, kept] : uploads) {
    Put(ana, "Level0-0", {.finished = finished, .runtime = runtime});
    // Compared exactly, so 70.1f and a third must pass through JSON and the database without
    // losing a bit.
    EXPECT_EQ(Stored("Level0-0").runtime, kept);
  }
  // A total replaces the one before it without any comparison. The long string also shows that a
  // body of 400,000 characters is still accepted.
  const Upload total{"Linux", std::string(400'000, 'A'), true, 15, 3, 4, -12};
  Put(ana, "career-release", {.finished = true, .runtime = -30});
  Put(ana, "career-release", total);
  // Comparing inside EXPECT_TRUE keeps the huge strings out of a failure message.
  EXPECT_TRUE(Stored("career-release").ToString() == total.ToString());
}

TEST_F(LocalServer, AResetKeepsTheTokenAndThePasswordAndNothingElse) {
  Ask<wire::IdResponse>("PUT", "/users/" + ana.user.id, ana, R"({"name":"Ana","cars":[{"car":3}]})");
  Put(ana, "Level0-0", {.finished = true, .runtime = 50});
  const std::string id = Ask<wire::IdResponse>("DELETE", "/users/" + ana.user.id, ana).id;
  EXPECT_NE(id, ana.user.id);

  const wire::LoginResponse again = Login("ana");
  // Fields not given here must be back at their defaults, so the name Ana and car 3 are gone.
  EXPECT_EQ(ToJson(again.user), ToJson(wire::UserObject{id, "ana"}));
  EXPECT_TRUE(again.runtimes.empty());
  EXPECT_EQ(Ranks("Level0-0", 1, 5).total, 0);
  // The token from before the reset works for the new id.
  EXPECT_EQ(Send("PUT", "/users/" + id, ana.token, "{}").status, 200);
}

TEST_F(LocalServer, RanksFinishersAmongBotsThatNeverChange) {
  const std::string weekly = "WeeklyChallenge-release-C1-57";
  const Board bots = Ranks(weekly, 1, 200);
  ASSERT_EQ(bots.ranks.size(), 150);
  EXPECT_TRUE(std::ranges::is_sorted(bots.ranks, {}, &wire::LevelRankObject::runtime));
  // An unfinished run must not enter the board, and after the restart the bots must come out the
  // same.
  Put(ana, weekly, {.finished = false, .runtime = 2});
  Start();
  EXPECT_EQ(ToJson(Ranks(weekly, 1, 200)), ToJson(bots));
  // Without a rank of her own there is nothing to centre a relative window on, so only the total
  // is filled in.
  EXPECT_EQ(ToJson(Ranks(weekly, -94, 49)), ToJson(Board{.total = 150}));

  // A tie goes to whoever was there first.
  const Upload tie{.finished = true, .runtime = bots.ranks[97].runtime};
  Put(Login("eve"), weekly, tie);
  Put(ana, weekly, tie);
  // Renaming must not cost her the place, and the board must show the new name.
  Ask<wire::IdResponse>("PUT", "/users/" + ana.user.id, ana, R"({"name":"Ana"})");
  // With ana at 100, -94 and 49 give ranks 6 to 149. The second window is cut to the 152 entries,
  // 150 bots and two players, and its upper bound must not overflow when her rank is added. The
  // last one starts above 0 and is taken as absolute ranks.
  const int windows[][4] = {{-94, 49, 6, 149}, {-500, 2147483647, 1, 152}, {0, 0, 100, 100}, {141, 309, 141, 152}};
  for (const auto& [from, to, first, last] : windows) {
    const Board board = Ranks(weekly, from, to);
    EXPECT_EQ(board.rank, 100);
    // Stops the test before front() could be called on an empty list.
    ASSERT_EQ(board.ranks.size(), last - first + 1);
    EXPECT_EQ(board.ranks.front().rank, first);
  }
  EXPECT_EQ(Ranks(weekly, 100, 100).ranks.at(0).name, "Ana");
  EXPECT_TRUE(Ranks(weekly, 153, 200).ranks.empty());

  Put(ana, "career-release", {.finished = true, .runtime = -288});
  EXPECT_LE(Ranks("career-release", 1, 5).rank, 3);
  // Five percent slower than the insane target must still reach the top 20.
  Put(ana, "TimeSprint-0-1", {.finished = true, .runtime = Target("insane", 19) * 1.05f});
  EXPECT_LE(Ranks("TimeSprint-0-1", 1, 5).rank, 20);
}

TEST_F(LocalServer, RivalsCrossTheLineAtTheTimeTheyClaim) {
  // The lowest and the highest valid car.
  for (const int car : {0, 15}) {
    std::set<std::string> names;
    for (const wire::ChampionshipObject& rival : Opponents("random", car, 20)) {
      names.insert(rival.user.data.name);
      const GhostData ghost = GhostData::FromWrapped(rival.data.Bytes()).value();
      EXPECT_EQ(ghost.car, rival.data.car);
      // The first frame at or beyond the finish.
      const auto past = std::ranges::find_if(
          ghost.frames, [](auto& frame) { return frame.states[0].position.x >= dev::kSampleFinish; });
      ASSERT_LT(past + 1, ghost.frames.end());
      // A claimed runtime of 60 expects a timestamp of 50000, give or take 300.
      EXPECT_NEAR(past->timestamp, rival.data.runtime * 1000 * 5 / 6, 300);
    }
    EXPECT_EQ(names.size(), 5);
  }
}

TEST_F(LocalServer, TimesFallWithTheCategoryAndNeverRiseWithTheEngine) {
  // Holds the previous category's time for each position. It starts at 1000 so that the easy times
  // pass, and std::exchange below stores the new time while handing back the old one.
  std::vector<float> slower(5, 1000);
  for (const char* category : {"easy", "normal", "hard", "insane"}) {
    const auto rivals = Opponents(category, 0, 0);
    for (int i = 0; i < 5; ++i)
      EXPECT_LT(rivals.at(i).data.runtime, std::exchange(slower[i], rivals.at(i).data.runtime));
  }
  EXPECT_GE(Opponents("easy", 0, 0).at(0).data.runtime, 60 * 1.2f);
  // An unknown category still gets a target, here 63.72.
  EXPECT_FLOAT_EQ(Target("other words", 5), 54 * 1.18f);
  // Neighbouring engines may share a time, but a higher one must not be slower.
  for (int engine = 1; engine <= 19; ++engine) EXPECT_LE(Target("hard", engine), Target("hard", engine - 1));
}

TEST_F(LocalServer, StartsAfreshBesideADamagedDatabase) {
  const std::function<std::string(std::string)> damages[] = {
      [](std::string) { return std::string(9000, 'x'); },
      // The pages still fit together, but a token's row no longer matches its index.
      [this](std::string bytes) {
        // The database holds the token's hash in hex. The lambda captures this because ana is
        // replaced after each round, and the search needs her current token.
        const size_t at = bytes.find(engine::ToHex(engine::Sha256(ana.token)));
        EXPECT_NE(at, std::string::npos);
        // Changes one digit and keeps the length, so nothing else in the file moves.
        bytes.at(at) = bytes.at(at) == 'a' ? 'b' : 'a';
        return bytes;
      },
  };
  const std::filesystem::path database = folder / "server/server.db";
  for (int number = 0; const auto& damage : damages) {
    // The server must let go of the file before it is read and overwritten.
    server.reset();
    const std::string damaged = damage(engine::ReadFile(database));
    engine::WriteFile(database, damaged);
    Start();
    const wire::LoginResponse again = Login("ana");
    EXPECT_NE(again.user.id, ana.user.id);
    // The damaged bytes are kept unchanged under a number that goes up, so the second round's copy
    // sits beside the first.
    EXPECT_EQ(engine::ReadFile(engine::DamagedCopy(database, number++)), damaged);
    // The next round looks for a token that exists in the new database.
    ana = again;
  }
}

TEST_F(LocalServer, AnAcknowledgedUploadSurvivesAKill) {
  // Frees the database for the separate process started below.
  server.reset();
  // The shell prints its own process id and is then replaced by the server, which keeps that id.
  // The kill below therefore hits the server itself.
  const std::string command = Format("echo $$; exec '{}/gravelo-dev' serve --port 0 --data-dir '{}'",
                                     engine::Paths::Program().string(), folder.string());
  FILE* output = popen(command.c_str(), "r");
  int process = 0;
  char address[64] = {};
  // Blocks until the server announces its address, so requests can follow at once. The width of 63
  // leaves room for the closing null.
  ASSERT_EQ(fscanf(output, "%d Serving at %63s", &process, address), 2);
  url = address;
  Put(ana, "career-release", {.finished = true, .runtime = -7});
  // SIGKILL cannot be caught, so the server gets no chance to save anything after its reply to
  // Put.
  kill(process, SIGKILL);
  // Waits for the process to end before the fixture's server opens the same database.
  pclose(output);

  Start();
  EXPECT_EQ(Stored("career-release").runtime, -7);
}

TEST(RivalIndex, ARefusedRunSaysWhatIsWrongWithIt) {
  const dev::TemporaryFolder folder;
  // Both values lie just outside their range. The bz2 files are never written, yet the bad value
  // is what gets reported.
  const std::pair<std::string, std::string> cases[] = {
      {R"({"track": "Level0-0", "car": 16, "runtime": 30, "file": "Level0-0/32.bz2"})",
       "the rival Level0-0/32.bz2 is not sound: its car 16 is not one of 0 to 15"},
      {R"({"track": "Level0-0", "car": 3, "runtime": 0, "file": "Level0-0/3.bz2"})",
       "the rival Level0-0/3.bz2 is not sound: its time 0 is not above 0"},
  };
  for (const auto& [run, reason] : cases) {
    engine::WriteFile(folder.Path() / local_server::RivalIndex::kFileName, R"({"runs": [)" + run + "]}");
    EXPECT_THAT([&] { local_server::Tracks{folder.Path()}; }, testing::ThrowsMessage<engine::Error>(reason));
  }
}

}  // namespace

// ThreadSanitizer cannot see the guards of the statics inside this uninstrumented library. Our handlers stay checked.
// NOLINTNEXTLINE(bugprone-reserved-identifier): the name that ThreadSanitizer looks up.
extern "C" const char* __tsan_default_suppressions() { return "called_from_lib:libcpp-httplib.so\n"; }
