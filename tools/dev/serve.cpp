/*
 * Runs the local server by itself on the given port and data folder, prints its address and waits.
 * SIGINT or SIGTERM ends the wait, and the server is then destroyed on the way out of Serve.
 */
#include <csignal>
#include <random>

#include "app/backend.h"
#include "dev/command.h"
#include "engine/core/error.h"

namespace dev {
namespace {

int port = 0;
std::string dataFolder;

void Serve() {
  if (dataFolder.empty()) throw engine::Error("--data-dir is required");
  if (port < 0 || port > 65535) throw engine::Error("--port takes 0 to 65535, not {}", port);

  // Blocked before the server's threads start, so that only the wait below sees them.
  sigset_t endings;
  sigemptyset(&endings);
  for (const int signal : {SIGINT, SIGTERM}) sigaddset(&endings, signal);
  pthread_sigmask(SIG_BLOCK, &endings, nullptr);

  local_server::Options options = Backend::LocalOptions(dataFolder, std::random_device()());
  options.port = port;
  const local_server::LocalServer server(options);
  Print("Serving at " + server.Url());
  int received = 0;
  // Taking the signal here, rather than letting its default action end the process, is what lets
  // the server's destructor run.
  sigwait(&endings, &received);
}

const Registered<Command> kServe("serve", {"Runs the local server alone, until it is interrupted",
                                           {{"--port", &port, "The loopback port; 0 takes any free one"},
                                            {"--data-dir", &dataFolder, "The folder that keeps its data"}},
                                           Serve});

}  // namespace
}  // namespace dev
