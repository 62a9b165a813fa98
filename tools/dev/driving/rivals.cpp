// The command `rivals`, a step of the build: records the runs that the local server hands out as opponents.

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <set>

#include "dev/command.h"
#include "dev/driving/test_drive.h"
#include "economy/upgrades/upgrade_car.h"
#include "engine/content/design.h"
#include "engine/content/read.h"
#include "engine/core/paths.h"
#include "engine/storage/crypto.h"
#include "engine/storage/files.h"
#include "engine/storage/json.h"
#include "local_server/rival_index.h"

namespace dev {
namespace {

using namespace engine;
using local_server::RivalIndex;
namespace fs = std::filesystem;

constexpr auto kRunsFile = "runs.json";
constexpr auto kHashFile = "hash";
constexpr size_t kBakesKept = 4;
// A clean run is the first of these that finishes.
constexpr float kCleanCautions[] = {0, 0.25f, 0.5f};
// Slow cars driven gently, for the easy rivals of a slow car. Faster cars find theirs among the clean runs.
constexpr struct {
  int car;
  float caution;
} kHeldBack[] = {{1, 0.45f}, {2, 0.55f}, {4, 0.6f}, {0, 0.65f}, {3, 0.75f}, {1, 0.8f}, {10, 0.9f}, {0, 1}};

std::string folderOption;
std::string inputsOption;

// Hashes the contents of the files, not their names. The set puts them in path order, so the order
// in which the disk lists a folder can't change the result. A folder is in its own set too and is
// skipped when reading. The first 16 hex digits, 64 bits, name the bake.
std::string HashInputs(const std::string& list) {
  std::string digests;
  for (const fs::path input : Split(list, ':')) {
    std::set<fs::path> files{input};
    if (fs::is_directory(input)) files.insert(fs::recursive_directory_iterator(input), {});
    for (const fs::path& file : files) {
      if (!fs::is_directory(file)) digests += Sha256(ReadFile(file));
    }
  }
  return ToHex(Sha256(digests)).substr(0, 16);
}

// Runs as a job of its own, so it writes the recordings straight to disk and returns just the list
// of them, as JSON text.
std::string RecordRoute(const Route& route, const fs::path& folder) {
  TestTrack game;
  RivalIndex recorded;
  fs::create_directories(folder / route.Name());
  const auto record = [&](int car, int level, float caution, bool clean) {
    const TestDrive::Result result = TestDrive{route, car, level, caution}.Run(game);
    if (result.outcome != TestDrive::Outcome::Finished) return false;
    // Numbered by the runs kept so far, so a failed run leaves no gap: the third one kept on
    // Level2-1 is Level2-1/2.bz2. The path is relative to the folder, so it still holds after the
    // bake is copied elsewhere.
    const std::string file = Format("{}/{}.bz2", route.Name(), recorded.runs.size());
    WriteFile(folder / file, result.recording.ToWrapped());
    recorded.runs.push_back({route.Name(), car, level, result.time, clean, file});
    return true;
  };

  for (const int car : TestDrive::Cars()) {
    for (const int level : {0, UpgradeCar::kMaxLevel}) {
      for (const float caution : kCleanCautions) {
        // Stops at the boldest caution that finishes, so each car has at most one clean run per
        // level. A car that never finishes has none.
        if (record(car, level, caution, true)) break;
      }
    }
  }
  // Tested before the gentle runs, which can't make up for a track without a clean one.
  if (recorded.runs.empty()) throw Error("no car finishes {}", route.Name());
  // A gentle run that doesn't finish is simply left out.
  for (const auto [car, caution] : kHeldBack) record(car, 0, caution, false);
  return ToJson(recorded);
}

void RecordAll(const fs::path& folder) {
  std::vector<Job> jobs;
  for (const int map : TestDrive::Maps()) {
    // Copies the route and the folder, because the jobs run after this loop has ended.
    for (const Route& route : Route::Races(map)) jobs.push_back([=] { return RecordRoute(route, folder); });
  }
  Print(Format("Recording rivals on {} tracks", jobs.size()));
  RivalIndex all;
  for (const std::string& json : RunInChildren(jobs)) {
    std::ranges::move(FromJson<RivalIndex>(json).runs, std::back_inserter(all.runs));
  }
  // Written last, it marks the folder as complete.
  WriteFile(folder / kRunsFile, ToJson(all));
}

// Earlier bakes by the hash of what they were made from, shared by all of the user's checkouts. Whoever holds one of
// these has the cache to itself.
class Cache {
 public:
  Cache() {
    // An empty XDG_CACHE_HOME counts as unset. Then .cache in the home folder is used, or in the
    // root if HOME is unset too.
    const char* cacheHome = std::getenv("XDG_CACHE_HOME");
    const char* home = std::getenv("HOME");
    folder =
        (cacheHome && *cacheHome ? fs::path(cacheHome) : fs::path(home ? home : "/") / ".cache") / "gravelo/rivals";
    // A failure here needs no report: the next test finds out whether the folder can be used.
    std::error_code ignored;
    fs::create_directories(folder, ignored);
    // Without a writable cache, a temporary folder that belongs to this object takes its place,
    // and nothing is kept for the next build.
    if (access(folder.c_str(), W_OK) != 0) folder = standIn.emplace().Path();
    // A folder can be opened only for reading, which is enough for a lock. flock waits until any
    // other holder is done, and O_CLOEXEC keeps the descriptor out of programs started by exec.
    lock = open(folder.c_str(), O_RDONLY | O_CLOEXEC);
    flock(lock, LOCK_EX);
  }
  // A copy would close the same descriptor a second time.
  Cache(const Cache&) = delete;
  ~Cache() { close(lock); }

  fs::path Fetch(const std::string& hash) const {
    const fs::path bake = folder / hash;
    // A bake that was cut short has no runs file, so it is recorded again in the same folder.
    if (!FileExists(bake / kRunsFile)) RecordAll(bake);
    // Marks the bake as just used, before the sort. It thus ranks among the newest and the
    // clean-up below spares it; of six bakes, the two unused for longest go.
    fs::last_write_time(bake, fs::file_time_type::clock::now());
    std::vector<fs::directory_entry> bakes(fs::directory_iterator(folder), {});
    std::ranges::sort(bakes, std::greater(), [](const auto& entry) { return entry.last_write_time(); });
    for (size_t old = kBakesKept; old < bakes.size(); ++old) fs::remove_all(bakes[old]);
    return bake;
  }

 private:
  std::optional<TemporaryFolder> standIn;
  fs::path folder;
  int lock = -1;
};

// Where each weekly challenge is driven, and in which cars, as its file says.
std::map<std::string, RivalIndex::Event> WeeklyEvents() {
  std::map<std::string, RivalIndex::Event> events;
  const fs::path folder = Paths::Content() / "WeeklyChallenges";
  // Content without weekly challenges is no error; the index then lists none.
  if (!fs::is_directory(folder)) return events;
  const Node& cars = Design::Get("cars");
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.path().extension() != ".yaml") continue;
    const Node challenge = Node::ParseFile(entry.path());
    const std::string level = challenge["level"].As<std::string>();
    RivalIndex::Event& event = events[challenge["uniqueID"].As<std::string>()];
    // Takes what follows the last space: "World 12" with section 3 becomes Level12-3. Without a
    // space the whole text is used, as npos + 1 wraps around to 0.
    event.track = Format("Level{}-{}", level.substr(level.rfind(' ') + 1), challenge.Get<int>("section", 0));
    const std::string tier = challenge.Get<std::string>("allowedCars", "Any");
    // "Fix" lists its one car, another tier lists the cars that have it, and "Any" leaves the list
    // empty.
    if (tier == "Fix") event.cars = {challenge.Get<int>("fixCar", 0)};
    for (const auto& [name, car] : cars.Entries()) {
      if (tier != "Any" && tier != "Fix" && car["tier"].As<std::string>() == tier)
        event.cars.push_back(car["index"].As<int>());
    }
  }
  return events;
}

// What the index says beside the runs costs nothing to work out, so it is written on every build.
void WriteIndex(const fs::path& folder) {
  // Starts from the recorded runs, not from the last index, so nothing piles up from build to
  // build.
  auto index = FromJson<RivalIndex>(ReadFile(folder / kRunsFile));
  index.weekly = WeeklyEvents();
  // Counts the paints of the first car only, so there must be at least one car.
  index.paints = Count(Design::Get("cars").Entries().front().second["paints"].Items());
  index.wheels = Count(Design::Get("wheels").Items());
  index.sprints.clear();
  for (const Node& sprint : Design::Get("sprints").Items()) {
    index.sprints.push_back({Format("Level{0}-{1}", sprint["level"].As<int>(), sprint["section"].As<int>())});
  }
  WriteFile(folder / RivalIndex::kFileName, ToJson(index));
}

// Recording is skipped when the folder's hash matches the inputs. The index is written either way,
// so a change to the weekly challenges alone needs no new runs.
void BakeRivals() {
  const fs::path folder = folderOption;
  const std::string hash = HashInputs(inputsOption);
  if (!FileExists(folder / kHashFile) || ReadFile(folder / kHashFile) != hash) {
    // Has to live until the copy is done: its lock keeps other builds from clearing away the bake,
    // and a temporary cache belongs to it.
    const Cache cache;
    const fs::path bake = cache.Fetch(hash);
    // The hash goes first and comes back last. If the copy is interrupted, no hash is left and the
    // next build copies again, instead of taking half a bake for a whole one.
    fs::remove(folder / kHashFile);
    fs::copy(bake, folder, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    WriteFile(folder / kHashFile, hash);
  }
  WriteIndex(folder);
}

const Registered<Command> kRivals("rivals", {"Record the local server's rivals, unless that is done",
                                             {{"FOLDER", &folderOption, "Where they go"},
                                              {"INPUTS", &inputsOption,
                                               "The files and folders that they depend on, joined by colons"}},
                                             BakeRivals});

}  // namespace
}  // namespace dev
