/*
 * Runs coroutine tasks and HTTP requests inside an empty game, whose frames are stepped by hand so
 * that the moment of each result can be checked. A task is consumed either by a routine that
 * awaits it or by a callback given to Then, and both deliver while frames run.
 */
#include "engine/net/http.h"
#include "engine/scene/component.h"
#include "engine/scene/runtime.h"
#include "support/test_game.h"

namespace engine {
namespace {

using testing::ElementsAre;

Task<int> Twice(Task<int> number) {
  const int value = co_await number;
  if (value < 0) throw Error("negative");
  co_return 2 * value;
}

Task<int> AtOnce() { co_return 7; }

// A failure is noted as -1, so values and errors land in the same ordered record.
Routine Collect(Task<int> number, std::vector<int>& seen) {
  try {
    seen.push_back(co_await number);
  } catch (const Error&) {
    seen.push_back(-1);
  }
}

TEST(NetTask, EndsAfterTheCallAndSkipsListenersThatAreGone) {
  EmptyGame game;
  Time::SetScale(0);
  std::vector<int> seen;
  const auto note = [&seen](int value) { seen.push_back(value); };
  const Ref<Component> stays = Object::Create("Stays")->Add<Component>();
  const Ref<Component> goes = Object::Create("Goes")->Add<Component>();

  const Task<int> quick = AtOnce();
  quick.Then(note);
  // The task has already finished, yet its callback must not run inside the call to Then.
  EXPECT_TRUE(seen.empty());

  const TaskSource<int> source;
  const Task<int> slow = Twice(Twice(source.GetTask()));
  for (const Ref<Component>& listener : {stays, goes}) {
    listener->StartRoutine(Collect(slow, seen));
    slow.Then(listener.OrNull(), note);
  }
  // The owner goes before the source finishes, so both its routine and its callback must stay
  // silent: 1 doubled twice gives two 4s, not four.
  goes->Owner().Destroy();
  game.RunFrames();
  EXPECT_THAT(seen, ElementsAre(7));

  source.Finish(1);
  quick.Then(note);
  EXPECT_THAT(seen, ElementsAre(7));
  game.RunFrames(3);
  EXPECT_THAT(seen, ElementsAre(7, 7, 4, 4));

  // Still waiting at the exit: the leak check sees whether it is freed.
  Twice(Twice(TaskSource<int>().GetTask()));
}

TEST(NetTask, AFailureReachesWhoeverAwaitsItOrElseTheLog) {
  EmptyGame game;
  std::vector<int> seen;
  const TaskSource<int> source;
  source.Finish(-1);
  Object::Create("Waiter")->Add<Component>()->StartRoutine(Collect(Twice(Twice(source.GetTask())), seen));
  game.RunFrames(2);
  EXPECT_THAT(seen, ElementsAre(-1));
  EXPECT_FALSE(game.HasLogged("negative"));

  // Nobody awaits this task, so its error goes to the log and the callback is not run.
  Twice(source.GetTask()).Then([](int) { ADD_FAILURE(); });
  game.RunFrames();
  EXPECT_TRUE(game.ExpectError("negative"));
}

TEST(NetHttp, SendsOnlyWhatIsSafeAndStraightToLoopback) {
  // Nothing is expected to answer at this proxy, so the local request succeeds only if it bypasses
  // the proxy. The exceptions are unset so that they cannot be the reason.
  setenv("http_proxy", "http://127.0.0.1:1", 1);
  unsetenv("no_proxy");
  unsetenv("NO_PROXY");
  EmptyGame game;
  const auto send = [&](const HttpRequest& request) {
    const Task<HttpResponse> task = Http::Send(request);
    game.RunFrames();
    return task.IsDone() ? task.await_resume() : HttpResponse{.error = "not in lockstep"};
  };
  const std::string local = game.Server().Url() + "/server-time";
  EXPECT_EQ(send({.url = local}).status, 200);
  // The second and third only look like loopback: there the address is part of a longer host name,
  // or a user name before the @.
  for (const char* url :
       {"http://example.com/", "http://127.0.0.1.example.com/", "http://127.0.0.1@example.com/", "ftp://localhost/"}) {
    EXPECT_EQ(send({.url = url}).error, "Only HTTPS may leave this machine") << url;
  }
  EXPECT_EQ(send({.url = local, .headers = {{"Token", "a\r\nEvil: b"}}}).error, "A header holds a control character");
  Http::SetReachable(false);
  EXPECT_EQ(send({.url = local}).error, "The network is unreachable");
}

}  // namespace
}  // namespace engine
