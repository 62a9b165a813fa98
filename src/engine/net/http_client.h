#pragma once

#include <chrono>
#include <future>
#include <memory>

#include "engine/net/http_message.h"

namespace engine {

// Runs any number of requests at once on a worker thread. Game code goes through Http (http.h).
// HTTPS certificates are checked, plain HTTP is for loopback only, and redirects are not followed.
class HttpClient {
 public:
  static constexpr std::chrono::seconds kTimeout{20};
  static constexpr size_t kLargestReply = 8 << 20;

  HttpClient();
  // Abandons the requests in flight without waiting for their peers.
  ~HttpClient();

  std::future<HttpResponse> Send(HttpRequest request, std::chrono::milliseconds timeout = kTimeout);

 private:
  class Worker;
  std::unique_ptr<Worker> worker;
};

}  // namespace engine
