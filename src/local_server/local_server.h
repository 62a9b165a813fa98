#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace local_server {

struct Options {
  // Holds the database and the editable remote-config.json.
  std::filesystem::path folder;
  // Holds the rival index and its recordings.
  std::filesystem::path rivals;
  // 0 takes any free one.
  int port = 0;
  uint64_t seed = 1;
  std::string mediationKey;
  std::string mediationSecret;
};

struct Request {
  std::string method;
  // The path as it was sent, still percent-encoded.
  std::string target;
  std::string token;
  std::string body;
};

struct Reply {
  int status = 200;
  std::string body;
};

// The stand-in for the game, mediation and configuration servers. It listens on loopback for as long as it exists.
class LocalServer {
 public:
  // Sees each request first, on one of the server's threads, and may answer in its place or take its time.
  using Interceptor = std::function<std::optional<Reply>(const Request&)>;

  // Throws when the port or the folder cannot be had.
  explicit LocalServer(const Options& options);
  ~LocalServer();

  // "http://127.0.0.1:PORT"
  const std::string& Url() const;
  void Intercept(Interceptor interceptor);

 private:
  class Listener;
  std::unique_ptr<Listener> listener;
};

}  // namespace local_server
