/*
 * Times the local server through its whole life: starting, answering two kinds of request, and
 * stopping. The login comes first because its token goes out with the later requests.
 */
#include "app/backend.h"
#include "dev/bench.h"
#include "dev/sample_rivals.h"
#include "engine/net/http_client.h"
#include "engine/storage/files.h"
#include "engine/storage/json.h"
#include "local_server/rival_index.h"
#include "server/wire_records.h"

namespace dev {
namespace {

void MeasureServer() {
  const TemporaryFolder folder;
  local_server::Options options = Backend::LocalOptions(folder.Path(), 1);
  // Without a rival index, a sample folder is written, so that the request for Level0-0 below has
  // a track to find.
  if (!engine::FileExists(options.rivals / local_server::RivalIndex::kFileName)) {
    options.rivals = folder.Path() / "rivals";
    WriteSampleRivals(options.rivals);
  }
  // An optional lets construction and destruction be timed apart from the requests.
  std::optional<local_server::LocalServer> server;
  Report("server.start", WallMilliseconds([&] { server.emplace(options); }), "ms");

  engine::HttpClient client;
  std::string token;
  const auto ask = [&](const std::string& path, const std::string& body) {
    const engine::HttpResponse response =
        client.Send({body.empty() ? "GET" : "POST", server->Url() + path, {{"Token", token}}, body}).get();
    // A failed request ends the bench, so no error reply is timed as if it were an answer.
    if (response.status != 200) throw engine::Error("{}: {}{}", path, response.body, response.error);
    return response.body;
  };
  const auto median = [&](const std::string& path, const std::string& body) {
    std::array<double, 41> times;
    for (double& time : times) time = WallMilliseconds([&] { ask(path, body); });
    std::ranges::sort(times);
    // With 41 sorted times this is index 20, with 20 on either side, so a few slow requests hardly
    // move the result.
    return times[times.size() / 2];
  };
  token = engine::FromJson<wire::LoginResponse>(ask("/auth/login", engine::ToJson(wire::LoginRequest{"bench"}))).token;
  Report("server.opponents",
         median("/opponents", engine::ToJson(wire::GetOpponentsRequest{"Level0-0", 2, "normal", 5})), "ms");
  Report("server.ranks", median("/ranks/TimeSprint-0-1/1/144", ""), "ms");
  Report("server.stop", WallMilliseconds([&] { server.reset(); }), "ms");
}

const Registered<Bench> kServer("server", {MeasureServer});

}  // namespace
}  // namespace dev
