/*
 * Runs an HTTP server on the loopback address, on a thread of its own, for as long as the
 * LocalServer object lives. A request goes from the library to Serve, which reads the body and
 * turns exceptions into JSON errors, and on to Answer, which asks the interceptor first and then
 * the routes. The worker threads share the routes and the interceptor, and one mutex guards both.
 */
#include "local_server/local_server.h"

#include <httplib.h>

#include <mutex>
#include <thread>

#include "engine/storage/files.h"
#include "engine/storage/json.h"
#include "local_server/refusal.h"
#include "local_server/routes.h"

namespace local_server {
namespace {

constexpr auto kHost = "127.0.0.1";
constexpr auto kJson = "application/json";
constexpr size_t kLargestBody = 2 << 20;
constexpr int kThreads = 4;

std::string ErrorBody(const char* reason) { return engine::ToJson(wire::ErrorResponse{reason}); }

// The library's own limit covers only bodies that state their length.
std::string ReadBody(const httplib::Request& request, const httplib::Response& response,
                     const httplib::ContentReader& reader) {
  std::string body;
  // Returning false stops the reader, so a body without a stated length grows past the limit by
  // one chunk at most. 2,097,152 bytes still pass.
  const bool whole = !request.is_multipart_form_data() && reader([&body](const char* bytes, size_t count) {
    return body.append(bytes, count).size() <= kLargestBody;
  });
  // Size comes first: an oversized body also leaves `whole` false and would otherwise be reported
  // as a bad request.
  Require(body.size() <= kLargestBody && response.status != Refusal::kTooLarge, Refusal::kTooLarge,
          "the body is too large");
  Require(whole, Refusal::kBadRequest, "the body cannot be read");
  return body;
}

}  // namespace

class LocalServer::Listener : private httplib::Server {
 public:
  explicit Listener(const local_server::Options& options) : lock(options.folder), routes(options) {
    Configure();
    // Port 0 lets the system pick a free one, and the url then carries the port really bound.
    const int port = options.port == 0                   ? bind_to_any_port(kHost)
                     : bind_to_port(kHost, options.port) ? options.port
                                                         : -1;
    if (port < 0) throw engine::Error("the local server cannot listen on port {}", options.port);
    // The library's backlog of five would make a burst of requests wait a second for their turn.
    ::listen(svr_sock_, SOMAXCONN);
    url = engine::Format("http://{}:{}", kHost, port);
    thread = std::jthread([this] { listen_after_bind(); });
  }

  // Unlike stop(), this also works when the thread has not begun to accept yet.
  ~Listener() override {
    const socket_t socket = svr_sock_.exchange(INVALID_SOCKET);
    shutdown(socket, SHUT_RDWR);
    thread.join();
    // Closed only after the join, since the system could give the number to another file while the
    // thread still used it.
    close(socket);
  }

  const std::string& Url() const { return url; }

  void Intercept(Interceptor replacement) {
    const std::scoped_lock guard(mutex);
    interceptor = std::move(replacement);
  }

 private:
  void Configure() {
    new_task_queue = [] { return new httplib::ThreadPool(kThreads); };
    set_tcp_nodelay(true);
    set_payload_max_length(kLargestBody);
    // An idle connection would hold a thread, and with it the end of the program.
    set_keep_alive_max_count(1);
    set_keep_alive_timeout(1);
    // The default would let two servers share a port.
    set_socket_options([](socket_t socket) {
      const int on = 1;
      setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    });
    // Runs for error replies, including those the library makes before Serve is reached. Replies
    // from Serve already have a content type and stay as they are.
    set_error_handler(Handler([](const httplib::Request&, httplib::Response& out) {
      if (!out.has_header("Content-Type")) out.set_content(ErrorBody("the request is not understood"), kJson);
    }));

    Get(".*", [this](const httplib::Request& in, httplib::Response& out) { Serve(in, out, nullptr); });
    const HandlerWithContentReader withBody = [this](auto& in, auto& out, auto& reader) { Serve(in, out, &reader); };
    Post(".*", withBody).Put(".*", withBody).Delete(".*", withBody);
  }

  // `reader` is null for GET, whose body then counts as empty.
  void Serve(const httplib::Request& in, httplib::Response& out, const httplib::ContentReader* reader) {
    Reply reply;
    try {
      reply = Answer({in.method, in.target, in.get_header_value("Token"), reader ? ReadBody(in, out, *reader) : ""});
    } catch (const Refusal& refusal) {
      reply = {refusal.status, ErrorBody(refusal.what())};
    } catch (const std::exception& error) {
      engine::Log::Error("The local server failed: {}", error.what());
      reply = {500, ErrorBody("internal error")};
    }
    out.status = reply.status;
    out.set_header("Content-Type", kJson);
    out.body = std::move(reply.body);
  }

  // The interceptor is copied and called without the lock, so it may be slow or call Intercept
  // itself, and a call under way can outlast its replacement. An empty result passes the request
  // on to the routes, which answer one request at a time.
  Reply Answer(const Request& request) {
    std::unique_lock guard(mutex);
    if (const Interceptor intercept = interceptor) {
      guard.unlock();
      if (std::optional<Reply> forced = intercept(request)) return std::move(*forced);
      guard.lock();
    }
    return {200, routes.Answer(request)};
  }

  // Declared before the routes, so that the folder is locked before they are built and until they
  // are gone.
  engine::FolderLock lock;
  std::mutex mutex;
  Routes routes;
  Interceptor interceptor;
  std::string url;
  std::jthread thread;
};

LocalServer::LocalServer(const Options& options) : listener(std::make_unique<Listener>(options)) {}
LocalServer::~LocalServer() = default;

const std::string& LocalServer::Url() const { return listener->Url(); }
void LocalServer::Intercept(Interceptor interceptor) { listener->Intercept(std::move(interceptor)); }

}  // namespace local_server
