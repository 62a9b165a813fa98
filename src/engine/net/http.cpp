/*
 * Sends the game's requests through one HttpClient and hands replies back on the frame. Send
 * stores the reply's future beside a TaskSource, and Deliver polls the list and finishes the tasks
 * whose replies are in. The client is made on the first request sent, so a run without any starts
 * no worker thread.
 */
#include "engine/net/http.h"

#include <list>

#include "engine/net/http_client.h"
#include "engine/scene/runtime.h"

namespace engine {
namespace {

class NetSystem : public System {
 public:
  ~NetSystem() override { Tasks::Abandon(); }

  Task<HttpResponse> Send(const HttpRequest& request) {
    if (!reachable) {
      const TaskSource<HttpResponse> refused;
      refused.Finish(HttpResponse{.error = "The network is unreachable"});
      return refused.GetTask();
    }
    if (!client) client.emplace();
    // A deferred future does nothing until get is called, so in lockstep the request leaves during
    // Deliver.
    std::future<HttpResponse> reply =
        lockstep ? std::async(std::launch::deferred, [this, request] { return client->Send(request, timeout).get(); })
                 : client->Send(request, timeout);
    return inFlight.emplace_back(std::move(reply)).result.GetTask();
  }

  void Deliver() override {
    inFlight.remove_if([](Exchange& exchange) {
      // A deferred future reports `deferred`, not `timeout`, so get runs it here and blocks; list
      // order then sends them one by one.
      if (exchange.reply.wait_for(std::chrono::seconds(0)) == std::future_status::timeout) return false;
      exchange.result.Finish(exchange.reply.get());
      return true;
    });
    Tasks::Deliver();
  }

  bool reachable = true;
  bool lockstep = Runtime::Options().simulatedStart.has_value();
  std::chrono::milliseconds timeout = HttpClient::kTimeout;

 private:
  struct Exchange {
    std::future<HttpResponse> reply;
    TaskSource<HttpResponse> result;
  };

  std::optional<HttpClient> client;
  std::list<Exchange> inFlight;
};

ENGINE_SYSTEM(NetSystem, Net);

NetSystem& Net() { return Runtime::Get<NetSystem>(); }

}  // namespace

Task<HttpResponse> Http::Send(Named<HttpRequest> request) { return Net().Send(request); }
Task<HttpResponse> Http::Get(std::string url) { return Net().Send({.url = std::move(url)}); }

bool Http::IsReachable() { return Net().reachable; }
void Http::SetReachable(bool reachable) { Net().reachable = reachable; }
void Http::SetLockstep(bool lockstep) { Net().lockstep = lockstep; }
void Http::SetTimeout(std::chrono::milliseconds timeout) { Net().timeout = timeout; }

}  // namespace engine
