/*
 * Runs web requests on one worker thread through curl's multi interface. Send builds a Transfer on
 * the caller's thread, where a bad request is refused, takes its future and passes it to the
 * worker's waiting list. The worker moves it into `running`, drives it, and fulfils its promise
 * when curl reports the end. The mutex guards `waiting` alone; `running` belongs to the worker
 * thread.
 */
#include "engine/net/http_client.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/error.h"

namespace engine {
namespace {

template <class T, auto Free>
using Owned = std::unique_ptr<T, std::integral_constant<decltype(Free), Free>>;

std::string UrlPiece(CURLU* url, CURLUPart which) {
  char* piece = nullptr;
  curl_url_get(url, which, &piece, 0);
  const Owned<char, curl_free> owner(piece);
  return piece ? ToLower(piece) : "";
}

bool IsLoopback(const std::string& host) {
  in_addr address{};
  if (inet_pton(AF_INET, host.c_str(), &address) == 1) return ntohl(address.s_addr) >> 24 == IN_LOOPBACKNET;
  // curl keeps the brackets around an IPv6 host.
  return host == "localhost" || host == "[::1]";
}

// One request, from its set-up to its reply.
class Transfer {
 public:
  // Throws for a request that must not be sent.
  Transfer(HttpRequest toSend, std::chrono::milliseconds timeout) : request(std::move(toSend)) {
    if (curl_url_set(url.get(), CURLUPART_URL, request.url.c_str(), CURLU_PATH_AS_IS) != CURLUE_OK) {
      throw Error("The address is malformed");
    }
    const std::string scheme = UrlPiece(url.get(), CURLUPART_SCHEME);
    const bool loopback = IsLoopback(UrlPiece(url.get(), CURLUPART_HOST));
    if (scheme != "https" && !(scheme == "http" && loopback)) throw Error("Only HTTPS may leave this machine");
    for (const auto& [name, value] : request.headers) AddHeader(name + ": " + value);
    // Spares a round trip before a large body.
    AddHeader("Expect:");

    // Hands over the parsed address itself, so curl works from the same scheme and host that were
    // checked above.
    Set(CURLOPT_CURLU, url.get());
    Set(CURLOPT_PATH_AS_IS, 1L);
    Set(CURLOPT_CUSTOMREQUEST, request.method.c_str());
    Set(CURLOPT_HTTPHEADER, headers.get());
    if (!request.body.empty() || request.method == "POST" || request.method == "PUT") {
      // An explicit size lets the body hold zero bytes. curl does not copy the body, so `request`
      // must live as long as the transfer.
      Set(CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body.size()));
      Set(CURLOPT_POSTFIELDS, request.body.data());
    }
    if (loopback) Set(CURLOPT_PROXY, "");
    Set(CURLOPT_TIMEOUT_MS, static_cast<long>(timeout.count()));
    // Signals for time-outs do not suit a process with several threads.
    Set(CURLOPT_NOSIGNAL, 1L);
    // Otherwise abandoning a request waits for its name look-up.
    Set(CURLOPT_QUICK_EXIT, 1L);
    Set(CURLOPT_WRITEFUNCTION, &Transfer::Receive);
    Set(CURLOPT_WRITEDATA, this);
  }

  CURL* Handle() const { return easy.get(); }
  std::future<HttpResponse> Reply() { return reply.get_future(); }

  void Finish(CURLcode result) {
    if (result != CURLE_OK) {
      return reply.set_value(
          {.error = result == CURLE_WRITE_ERROR ? "The reply is too large" : curl_easy_strerror(result)});
    }
    long status = 0;
    curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &status);
    reply.set_value({.status = static_cast<int>(status), .body = std::move(received)});
  }

 private:
  template <class Value>
  void Set(CURLoption option, Value value) {
    curl_easy_setopt(easy.get(), option, value);
  }

  void AddHeader(const std::string& line) {
    if (HasControlCharacter(line)) throw Error("A header holds a control character");
    // release gives the list up first, since append returns its head, and reset would otherwise
    // free the nodes in use.
    headers.reset(curl_slist_append(headers.release(), line.c_str()));
  }

  static size_t Receive(char* bytes, size_t, size_t count, void* transfer) {
    std::string& body = static_cast<Transfer*>(transfer)->received;
    // Returning fewer bytes than given makes curl stop with CURLE_WRITE_ERROR, which Finish
    // reports as a reply too large.
    if (body.size() + count > HttpClient::kLargestReply) return 0;
    body.append(bytes, count);
    return count;
  }

  HttpRequest request;
  std::string received;
  std::promise<HttpResponse> reply;
  Owned<CURLU, curl_url_cleanup> url{curl_url()};
  Owned<curl_slist, curl_slist_free_all> headers;
  // Declared last and so destroyed first, before the headers, address and body it points to.
  Owned<CURL, curl_easy_cleanup> easy{curl_easy_init()};
};

}  // namespace

class HttpClient::Worker {
 public:
  Worker() {
    // A static, so that the set-up runs once per process however many workers are made.
    static const CURLcode started = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (started != CURLE_OK) throw Error("libcurl cannot start: {}", curl_easy_strerror(started));
    multi.reset(curl_multi_init());
    thread = std::jthread([this](std::stop_token stop) { Run(stop); });
  }

  // The stop is requested before the wake-up, so that the loop sees it. `thread` is the last
  // member, so it is joined before `multi` is freed.
  ~Worker() {
    thread.request_stop();
    curl_multi_wakeup(multi.get());
  }

  void Add(std::unique_ptr<Transfer> transfer) {
    const std::scoped_lock lock(mutex);
    waiting.push_back(std::move(transfer));
    curl_multi_wakeup(multi.get());
  }

 private:
  void Run(std::stop_token stop) {
    while (!stop.stop_requested()) {
      StartWaiting();
      int count = 0;
      curl_multi_perform(multi.get(), &count);
      while (const CURLMsg* done = curl_multi_info_read(multi.get(), &count))
        Finish(done->easy_handle, done->data.result);
      // Add and the destructor cut this wait short; a wake-up sent before the poll begins still
      // counts.
      curl_multi_poll(multi.get(), nullptr, 0, 60'000, nullptr);
    }
    while (!running.empty()) Finish(running.begin()->first, CURLE_ABORTED_BY_CALLBACK);
  }

  void StartWaiting() {
    const std::scoped_lock lock(mutex);
    for (auto& transfer : waiting) {
      CURL* handle = transfer->Handle();
      curl_multi_add_handle(multi.get(), handle);
      running[handle] = std::move(transfer);
    }
    waiting.clear();
  }

  void Finish(CURL* handle, CURLcode result) {
    curl_multi_remove_handle(multi.get(), handle);
    // The transfer is destroyed at the end of this statement, after its handle has left `multi`
    // and its promise is set.
    running.extract(handle).mapped()->Finish(result);
  }

  Owned<CURLM, curl_multi_cleanup> multi;
  std::mutex mutex;
  std::vector<std::unique_ptr<Transfer>> waiting;
  std::map<CURL*, std::unique_ptr<Transfer>> running;
  std::jthread thread;
};

HttpClient::HttpClient() : worker(std::make_unique<Worker>()) {}
HttpClient::~HttpClient() = default;

std::future<HttpResponse> HttpClient::Send(HttpRequest request, std::chrono::milliseconds timeout) {
  try {
    auto transfer = std::make_unique<Transfer>(std::move(request), timeout);
    // Taken before Add, since the worker may finish and destroy the transfer at once afterwards.
    std::future<HttpResponse> reply = transfer->Reply();
    worker->Add(std::move(transfer));
    return reply;
  } catch (const Error& error) {
    std::promise<HttpResponse> refused;
    refused.set_value({.error = error.what()});
    return refused.get_future();
  }
}

}  // namespace engine
