/*
 * Runs the client's API, request log, user manager, remote values and analytics, most of it
 * against a real local server. The fixture starts that server, points the platform's server
 * address at it and then instantiates the client. Tasks advance while the game runs frames, so
 * tests go through Await or game.Wait before they look at a result. Force and Intercept bend the
 * answers; return values, saved files and the request log show the outcome.
 */
#include "server/api.h"

#include <future>
#include <thread>

#include "dev/sample_rivals.h"
#include "economy/skins/customization.h"
#include "engine/content/template.h"
#include "engine/core/paths.h"
#include "engine/net/http.h"
#include "engine/storage/files.h"
#include "engine/storage/prefs.h"
#include "platform/servers.h"
#include "server/analytics.h"
#include "server/api_logger.h"
#include "server/database.h"
#include "server/user_manager.h"
#include "shell/launch/user_name.h"
#include "support/test_game.h"

namespace {

using namespace std::chrono_literals;
using engine::Paths;
using engine::Prefs;
using local_server::Reply;
using local_server::Request;
using testing::Contains;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;

// The client against a local server that has rivals, and that a test can make misbehave.
class Server : public testing::Test {
 protected:
  // The order matters: the rivals are on disk before the server that is given their folder starts,
  // and its address is set before the client exists.
  Server() {
    dev::WriteSampleRivals(Paths::Data() / "rivals");
    platform::Servers::SetOverride(
        server.emplace(local_server::Options{Paths::Data() / "peer", Paths::Data() / "rivals"}).Url());
    engine::Instantiate("app/api");
    api = API::Instance;
    game.RunFrames();
  }

  template <class T>
  T Await(const engine::Task<T>& task) {
    game.WaitUntil([&] { return task.IsDone(); }, "a task");
    return task.await_resume();
  }
  // Answers the requests whose method and path hold `route`.
  void Force(std::string route, Reply reply) {
    // The text searched is method, space and target, so "DELETE" picks a method and "/" matches
    // every request. An empty optional leaves the request to the server's own answer. Copies of
    // the handler share one reply body through the shared_ptr.
    server->Intercept([route, reply = std::make_shared<Reply>(std::move(reply))](const Request& request) {
      return engine::Contains(request.method + " " + request.target, route) ? std::optional(*reply) : std::nullopt;
    });
  }
  std::vector<std::string> RequestLog() {
    // Save comes first so that the file holds the lines logged so far. The file ends in a newline,
    // so Split yields an empty last element, which pop_back drops.
    APILogger::Save();
    std::vector<std::string> lines = engine::Split(engine::ReadFile(APILogger::FilePath()), '\n');
    lines.pop_back();
    return lines;
  }

  // Starts all nine operations, and expects each to end once, with its failure value and one line that holds `reason`.
  void ExpectAllToFail(const std::string& reason) {
    SCOPED_TRACE(reason);
    game.ExpectError(reason);
    engine::RemoveFile(APILogger::FilePath());
    APILogger::Load();
    const API::UserObject::Data profile;
    const API::ChampionshipObject::Data run;
    const API::GetOpponentsRequest opponents;
    const API::GetTimeTrialRequest trial;
    // Counts failure values: an empty result, NaN for the time trial, and the device's own clock
    // for the server time. An operation that succeeds leaves it below nine, and one that answers
    // twice takes it above.
    int ended = 0;
    const auto none = [&](const auto& result) { ended += !result; };
    api->Login().Then(none);
    api->UpdateUser("me", profile).Then(none);
    api->ResetUser("me").Then(none);
    api->GetChampionship("me", "Level0-0").Then(none);
    api->UpdateChampionship("me", "Level0-0", 2, run).Then(none);
    api->GetOpponents(opponents).Then(none);
    api->GetLevelRanks("Level0-0", -5, 5).Then(none);
    api->GetTimeTrial(trial).Then([&](float time) { ended += std::isnan(time); });
    api->GetServerTime().Then([&](engine::Date time) { ended += time == engine::Date::Now(); });
    EXPECT_EQ(ended, 0);
    // The network works in real time, so each pass sleeps 1 ms, giving at least 20 s in all. The
    // five frames afterwards let a second callback show itself.
    for (int frame = 0; frame < 20'000 && ended < 9; ++frame, std::this_thread::sleep_for(1ms)) game.RunFrames();
    game.RunFrames(5);
    EXPECT_EQ(ended, 9);
    EXPECT_THAT(RequestLog(), Contains(HasSubstr(reason)).Times(9));
  }

  // Destruction runs backwards through these members: the client reference goes first, then the
  // server, and the game last.
  EmptyGame game;
  std::optional<local_server::LocalServer> server;
  engine::Ref<API> api;
};

TEST_F(Server, EveryOperationWorksAgainstTheLocalServer) {
  EXPECT_THAT(api->Username(), testing::MatchesRegex("user_.{43}="));
  const std::string id = Await(api->Login()).value().id;
  const API::UserObject::Data profile{"Zoë", {{.car = 3, .engineLevel = 2, .paints = {0, 4}}}};
  EXPECT_EQ(Await(api->UpdateUser(id, profile)), id);

  const std::string weekly = "WeeklyChallenge-release-C1-57";
  EXPECT_FALSE(Await(api->GetChampionship(id, weekly)));
  API::ChampionshipObject::Data run{.finished = true, .runtime = 12.34f};
  run.SetBytes(std::string_view("\0\xff", 2));
  EXPECT_TRUE(Await(api->UpdateChampionship(id, weekly, 2, run)));
  EXPECT_EQ(Await(api->GetChampionship(id, weekly)).value().data.Bytes(), std::string_view("\0\xff", 2));
  EXPECT_EQ(Await(api->GetLevelRanks(weekly, -5, 5)).value().ranks.at(0).name, "Zoë");

  // The upload of 12.34 alone does not make the client refuse a slower 99. After the login below
  // the record counts: an equal 12.34 is refused, and 12.33 passes.
  EXPECT_TRUE(api->ShouldUpload(weekly, true, 99));
  EXPECT_EQ(Await(api->Login()).value().data.ToString(), profile.ToString());
  EXPECT_FALSE(api->ShouldUpload(weekly, true, 12.34f));
  EXPECT_TRUE(api->ShouldUpload(weekly, true, 12.33f));

  const API::GetOpponentsRequest opponents{weekly, 2, "normal", 3};
  EXPECT_EQ(Await(api->GetOpponents(opponents)).value().size(), 3);
  const API::GetTimeTrialRequest trial{"Level0-0", 2, "easy"};
  EXPECT_FLOAT_EQ(Await(api->GetTimeTrial(trial)), 79.5f);
  // The game's clock stands at 10:00 UTC, so eight hours behind gives 02:00, both here and in the
  // log line checked below.
  engine::Time::SetZone(engine::Duration::FromHours(-8));
  EXPECT_EQ(Await(api->GetServerTime()).ToString(), "2026-03-04T02:00:00");
  EXPECT_NE(Await(api->ResetUser(id)).value(), id);

  EXPECT_FALSE(Await(api->GetLevelRanks("a/b c", 1, 5)));
  EXPECT_EQ(RequestLog().back(), "[2026:3:4-2:0:0] " + server->Url() + "/ranks/a%2Fb%20c/1/5: unknown track");
  EXPECT_FALSE(game.HasLogged(api->Password()) || game.HasLogged(api->Token()));
}

TEST_F(Server, AFaultyPeerEndsEachOperationOnce) {
  Force("/", {500, R"({"error":"on fire"})"});
  ExpectAllToFail(": on fire");
  for (const int status : {200, 502}) {
    Force("/", {status, "<html>"});
    ExpectAllToFail("invalid JSON");
  }
  Force("/", {200, std::string(50 << 20, ' ')});
  ExpectAllToFail("too large");
  server.reset();
  ExpectAllToFail("connect to server");
}

TEST_F(Server, FramesAndTheExitDoNotWaitForASlowPeer) {
  std::promise<void> release;
  // Holds requests open until the promise is set. A shared_future can be copied with the handler
  // and waited on by several requests at once.
  server->Intercept([released = release.get_future().share()](const Request&) {
    released.wait();
    return std::nullopt;
  });
  engine::Http::SetLockstep(false);
  engine::Http::SetTimeout(200ms);
  ExpectAllToFail("Timeout");

  // An hour outlasts the test, so this login stays open and its callback may not run. The promise
  // is set after Quit, which therefore has to return while the request is held.
  engine::Http::SetTimeout(1h);
  api->Login().Then([](auto) { ADD_FAILURE(); });
  game.RunFrames(100);
  game.Quit();
  release.set_value();
}

TEST_F(Server, AHollowReplyIsAFailureAndChangesNothing) {
  const std::string id = Await(api->Login()).value().id;
  const std::string token = api->Token();
  game.ExpectError("reply lacks");
  game.ExpectError("control character");
  // In turn: nothing, a user without an id, no token, and a token whose JSON escapes decode to a
  // line break, which could start a new line in a header.
  for (const char* body :
       {"{}", R"({"token":"t","user":{}})", R"({"user":{"id":"u"}})", R"({"token":"t\r\nX: y","user":{"id":"u"}})"}) {
    Force("/", {200, body});
    EXPECT_FALSE(Await(api->Login())) << body;
    EXPECT_EQ(api->Token() + api->User()->id, token + id);
  }

  // The ranks are the exception: a reply without them is an empty list, while the other operations
  // miss a field they need and fail.
  Force("/", {200, "{}"});
  const API::UserObject::Data profile;
  const API::GetOpponentsRequest opponents;
  const API::GetTimeTrialRequest trial;
  EXPECT_FALSE(Await(api->UpdateUser(id, profile)));
  EXPECT_FALSE(Await(api->ResetUser(id)));
  EXPECT_FALSE(Await(api->GetChampionship(id, "Level0-0")));
  EXPECT_FALSE(Await(api->GetOpponents(opponents)));
  EXPECT_TRUE(std::isnan(Await(api->GetTimeTrial(trial))));
  EXPECT_TRUE(Await(api->GetLevelRanks("Level0-0", 1, 5)).value().ranks.empty());
  Force("/", {200, R"({"opponents":[{}]})"});
  EXPECT_EQ(Await(api->GetOpponents(opponents)).value().at(0).user.data.name, "");
}

TEST_F(Server, CredentialsSurviveWhatCanHappenToTheirFiles) {
  const std::string derived = api->Password();
  const std::string id = Await(api->Login()).value().id;
  EXPECT_THAT(engine::ReadFile(Paths::Data() / "prefs.json"),
              AllOf(HasSubstr(api->Username()), Not(HasSubstr(derived))));

  engine::WriteFile(Paths::Data() / "secrets", "scrambled");
  api->Start();
  EXPECT_EQ(api->Password(), derived);

  // The same account, and not a refusal at every try.
  for (const char* lost : {"secrets", "secrets.key"}) {
    engine::RemoveFile(Paths::Data() / lost);
    api->Start();
    EXPECT_EQ(api->Password(), derived) << lost;
    EXPECT_EQ(Await(api->Login()).value().id, id) << lost;
  }

  engine::RemoveFile(Paths::Data() / "secrets");
  // A password found in the prefs is taken over and its entry deleted. The second Start finds
  // neither that entry nor the user name, and still has to return it.
  Prefs::SetString("api_password", "from an earlier version");
  api->Start();
  EXPECT_FALSE(Prefs::Has("api_password"));
  Prefs::Delete("api_username");
  api->Start();
  EXPECT_EQ(api->Password(), "from an earlier version");
}

TEST_F(Server, TheRequestLogKeepsItsLastThousandLines) {
  engine::WriteFile(APILogger::FilePath(), "oldest\nolder\n");
  // Two lines in the file and 999 new ones make 1001, so one is dropped from the front. A newline
  // inside a message becomes a space.
  for (int line = 0; line < 999; ++line) APILogger::LogFormat("two\nlines {0}", line);
  const std::vector<std::string> lines = RequestLog();
  ASSERT_EQ(lines.size(), 1000);
  EXPECT_EQ(lines.front(), "older");
  EXPECT_THAT(lines.back(), EndsWith("] two lines 998"));
}

TEST_F(Server, TheUserManagerRetriesUntilItIsSignedIn) {
  Force("/auth", {503, "{}"});
  // With game time stopped, the retries have to follow a clock that ignores the scale.
  engine::Time::SetScale(0);
  engine::Instantiate("app/user_manager");
  game.Wait(7);
  EXPECT_THAT(RequestLog(), Contains(EndsWith("Login requested")).Times(3));
  EXPECT_FALSE(UserManager::IsLoggedIn() || UserManager::LoginInProgress());

  Force("/auth", {200, R"({"token":"t","user":{"id":"without data"}})"});
  game.Wait(10);
  EXPECT_TRUE(UserManager::IsLoggedIn());
  EXPECT_FALSE(UserManager::LoginInProgress() || UserManager::Instance->UpdateUserInProgress());

  // The login above was the fourth request. The copy made while logins are forbidden adds none,
  // the next one brings a fifth, and both copies remove themselves.
  for (const bool allowed : {false, true}) {
    UserManager::SetLoginAllowed(allowed);
    const engine::Ref<engine::Object> copy = engine::Instantiate("app/user_manager");
    game.Wait(1);
    EXPECT_FALSE(copy);
    EXPECT_THAT(RequestLog(), Contains(EndsWith("Login requested")).Times(allowed ? 5 : 4));
  }
}

TEST_F(Server, ALoginMergesTheServersCarsAndUploadsTheProfile) {
  const API::UserObject::Data stored{"Old", {{.car = 3, .engineLevel = 2}}};
  Await(api->UpdateUser(Await(api->Login()).value().id, stored));
  UserName::Name = "Maximiliane von Berg";
  Customization::LoadOrCreate();
  engine::Instantiate("app/user_manager");
  game.Wait(1);

  // Logging in again reads back what the manager uploaded: the name cut from 20 to 14 characters,
  // and the engine level that the test had put on the server.
  const API::UserObject::Data uploaded = Await(api->Login()).value().data;
  EXPECT_EQ(uploaded.name, "Maximiliane vo");
  EXPECT_THAT(uploaded.cars, Contains(testing::Field(&API::CarObject::engineLevel, 2)));
  EXPECT_THAT(Customization::GetUnlockedCars(0), Contains(3));
}

TEST_F(Server, AResetWaitsUntilTheServerConfirmsIt) {
  const std::string before = Await(api->Login()).value().id;
  // Asked for before a manager exists, so the wish has to be kept until one signs in. The refused
  // DELETE must leave the account as it was.
  UserManager::ResetUser();
  Force("DELETE", {500, "{}"});
  engine::Instantiate("app/user_manager");
  game.Wait(1);
  EXPECT_TRUE(game.ExpectError("Reset user failed!"));
  EXPECT_EQ(UserManager::User().value().id, before);

  // An empty handler lifts the forced reply. The reset is still pending, so this login carries it
  // out.
  server->Intercept({});
  UserManager::Instance->Login();
  game.Wait(1);
  EXPECT_FALSE(UserManager::ResetUserInProgress());
  EXPECT_NE(UserManager::User().value().id, before);
  EXPECT_EQ(UserManager::User().value().id, Await(api->Login()).value().id);
}

TEST_F(Server, RemoteValuesReplaceTheDefaultsAndOutlastAnOutage) {
  const auto resume = [&](const std::string& values) {
    engine::WriteFile(Paths::Data() / "peer/remote-config.json", values);
    engine::Runtime::SetFocus(false);
    engine::Runtime::SetFocus(true);
    game.RunFrames();
  };
  engine::Instantiate("app/database");
  EXPECT_EQ(Database::GetPercentage("Career_reward_multiplier"), 1);

  // Values arrive as strings: "250" percent reads as 2.5, "lots" is no number and leaves the
  // default of 40, and the difficulty data is JSON inside a string.
  resume(R"({"Career_reward_multiplier":"250","Career_XP_reward":"lots",
             "opponent_difficulty_offset":"{\"career\":{\"hard\":{\"engineOffset\":2}}}"})");
  EXPECT_TRUE(game.HasLogged("data fetch complete: True"));
  resume("<html>");
  EXPECT_EQ(Database::GetPercentage("Career_reward_multiplier"), 2.5f);
  EXPECT_EQ(Database::GetInt("Career_XP_reward"), 40);
  EXPECT_EQ(Database::GetDifficultyData().career.GetDifficultyLevelData("hard").engineOffset, 2);

  // The reply is valid but the text inside it is not, so the data returns to the defaults instead
  // of keeping the offset of 2.
  resume(R"({"opponent_difficulty_offset":"{"})");
  EXPECT_EQ(Database::GetDifficultyData().ToJson(), DifficultyData().ToJson());
}

TEST(ServerAtLaunch, ANewPlayerIsSignedInWithNothingElseRunning) {
  TestGame game;
  game.WaitUntil(UserManager::IsLoggedIn, "the login", 0.2);
}

TEST(DifficultyData, TheOverlayCountsBeforeTheMode) {
  const DifficultyData data;
  // The results point into data and live no longer than it. A combination without data gives a
  // null pointer, which callers must expect.
  EXPECT_EQ(data.GetGameDifficultyData(GameModeOverlay::QuickTour, GameMode::WeeklyChallenge), &data.quickTour);
  EXPECT_EQ(data.GetGameDifficultyData(GameModeOverlay::Career, GameMode::DeferredRace), &data.career);
  EXPECT_EQ(data.GetGameDifficultyData(GameModeOverlay::None, GameMode::WeeklyChallenge), &data.weeklyChallenge);
  EXPECT_EQ(data.GetGameDifficultyData(GameModeOverlay::TimeSprint, GameMode::TimeTrial), nullptr);
}

TEST(Analytics, BothSinksGetEveryEventAndStayBounded) {
  EmptyGame game;
  for (int copy = 0; copy < 2; ++copy) engine::Instantiate("app/flurry_init");
  Analytics::Log("Car_unlock", {{"z", "1"}, {"a", "2"}});
  const std::string line = "2026-03-04T10:00:00 Car_unlock z=\"1\" a=\"2\"";
  EXPECT_EQ(engine::ReadFile(Paths::Data() / "analytics-1.log"), line + "\n");
  EXPECT_THAT(engine::Split(engine::ReadFile(Paths::Data() / "analytics-2.log"), '\n'),
              testing::ElementsAre(HasSubstr("Session_start"), line, ""));

  // These events come to about 1 MB, while both files together must stay below 520 << 10, or
  // 532,480 bytes. file_size throws for a missing file, so the .old one has to exist.
  for (int event = 0; event < 1000; ++event) Analytics::Log("Long", "text", std::string(1000, 'x'));
  EXPECT_LT(file_size(Paths::Data() / "analytics-1.log") + file_size(Paths::Data() / "analytics-1.log.old"), 520 << 10);
}

}  // namespace
