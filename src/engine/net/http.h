#pragma once

#include <chrono>
#include <string>

#include "engine/net/http_message.h"
#include "engine/net/task.h"

namespace engine {

// Web requests for the game, under the rules of HttpClient. A failure is a response with status 0, never an exception.
class Http {
 public:
  static Task<HttpResponse> Send(Named<HttpRequest> request);
  static Task<HttpResponse> Get(std::string url);

  // A desktop cannot tell, so this is true unless it was switched off. While it is off every request fails.
  static bool IsReachable();
  static void SetReachable(bool reachable);

  // In lockstep, the default on simulated time, a frame sends its requests one by one and waits for each reply, so
  // that a seed repeats a run exactly. Tests of slow peers turn it off.
  static void SetLockstep(bool lockstep);
  static void SetTimeout(std::chrono::milliseconds timeout);
};

}  // namespace engine
