// Faults from outside the game: kills at random moments, a full disk, and files that are emptied, cut or garbled.
// After each, the game must start cleanly and keep what it had.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <thread>

#include "dev/command.h"
#include "dev/monkey.h"
#include "engine/core/paths.h"
#include "engine/core/random.h"
#include "engine/scene/scenes.h"
#include "engine/storage/files.h"

namespace dev {
namespace {

namespace fs = std::filesystem;
using namespace engine;

int kills = 200, seed = 1;

// The files that the game and its server read back.
bool IsKept(const fs::path& file) {
  const std::string name = file.filename().string();
  return name != "lock" && !name.ends_with(".log") && name != "apilog.txt" && !IsDamagedCopy(file) &&
         !name.ends_with(".tmp") && !Contains(name, "-journal") && !Contains(name, "-wal") && !Contains(name, "-shm");
}

std::vector<fs::path> KeptFiles(const fs::path& folder) {
  std::vector<fs::path> files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file() && IsKept(entry.path())) files.push_back(fs::relative(entry.path(), folder));
  }
  std::ranges::sort(files);
  return files;
}

std::vector<fs::path> DamagedFiles(const fs::path& folder) {
  std::vector<fs::path> files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    if (IsDamagedCopy(entry.path())) files.push_back(fs::relative(entry.path(), folder));
  }
  return files;
}

GameOptions Options(const fs::path& data, int launch) {
  GameOptions options;
  options.dataFolder = data;
  options.seed = seed * 1000 + launch;
  return options;
}

// Plays its steps in a launch of its own; errors that hold one of the `excused` pieces may pass.
void Launch(const fs::path& data, int launch, const std::vector<std::string>& steps,
            const std::vector<std::string>& excused = {}) {
  RunInChild([&] {
    Game game(Options(data, launch));
    for (const std::string& step : steps) game.Do(step);
    for (const std::string& piece : excused) game.ExpectError(piece);
    game.Quit();
    game.ThrowUnexpectedErrors();
    return std::string();
  });
}

// A player with money, levels, a recording and runs on the server.
void Prepare(const fs::path& data) {
  std::vector<std::string> steps = PlayerSteps(true);
  steps.insert(steps.end(), {"wait scene Home", "race deferred-race 0 0", "drive", "wait 3"});
  Launch(data, 0, steps);
  Launch(data, 1, {"adventure 0", "drive", "wait 3"});
}

// The game starts and reaches Home, with nothing set aside and no error.
void ExpectSound(const fs::path& data, int launch, std::string_view after) {
  try {
    // Home may go straight on with a career run or a tour that the kill interrupted.
    Launch(data, launch, {"wait scene Home", "wait 5"});
  } catch (const std::exception& error) {
    throw Error("after {}: {}", after, error.what());
  }
  if (const auto damaged = DamagedFiles(data); !damaged.empty())
    throw Error("after {}, {} was damaged", after, damaged.front().string());
}

// SIGKILL at a random moment of random play, again and again on one data folder.
void Kill(const fs::path& data) {
  RandomStream random(seed);
  for (int kill = 1; kill <= kills; ++kill) {
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
      Game game(Options(data, kill));
      std::ofstream script("/dev/null");
      game.Do("wait scene Home");
      try {
        PlayAtRandom(game, script, seed * 7919 + kill, 600);
      } catch (const std::exception&) {
      }
      _exit(0);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(random.Int(20, 1500)));
    ::kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    if (kill % 20 == 0 || kill == kills) ExpectSound(data, kill, Format("{} kills", kill));
  }
  Print(Format("faults: {} kills, and every file was whole", kills));
}

// No write reaches the disk, and yet nothing that was there is lost.
void FillDisk(const fs::path& data) {
  std::map<fs::path, std::string> before;
  for (const fs::path& file : KeptFiles(data)) before[file] = ReadFile(data / file);
  RunInChild([&] {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit none{0, 0};
    setrlimit(RLIMIT_FSIZE, &none);
    Game game(Options(data, 9000));
    std::ofstream script("/dev/null");
    game.Do("wait scene Home");
    game.ExpectError("");
    PlayAtRandom(game, script, seed, 120);
    game.Quit();
    // The failed writes are reported.
    if (!game.ExpectError("")) throw Error("the game wrote to a full disk and said nothing");
    return std::string();
  });
  for (const auto& [file, bytes] : before) {
    if (!FileExists(data / file) || ReadFile(data / file) != bytes) throw Error("a full disk lost {}", file.string());
  }
  ExpectSound(data, 9001, "a full disk");
  Print("faults: a full disk lost nothing");
}

// Each file in turn, emptied, cut and garbled, in a copy of the folder.
void Damage(const fs::path& data) {
  const std::vector<std::pair<std::string, std::function<std::string(std::string)>>> kinds = {
      {"emptied", [](const std::string&) { return std::string(); }},
      {"cut", [](const std::string& bytes) { return bytes.substr(0, bytes.size() / 2); }},
      {"garbled",
       [](std::string bytes) {
         RandomStream random(bytes.size());
         for (int i = 0; i < 24 && !bytes.empty(); ++i) {
           char& byte = bytes[random.Int(0, Count(bytes))];
           byte = static_cast<char>(byte ^ random.Int(1, 256));
         }
         return bytes;
       }},
  };
  int launch = 10000, cases = 0;
  for (const fs::path& file : KeptFiles(data)) {
    for (const auto& [kind, damage] : kinds) {
      const TemporaryFolder copy;
      fs::copy(data, copy.Path(), fs::copy_options::recursive);
      const std::string original = ReadFile(data / file);
      WriteFile(copy.Path() / file, damage(original));
      const std::string what = Format("{} {}", file.string(), kind);
      // Without its preferences the game starts anew, and the player is asked again.
      std::vector<std::string> steps = file == "prefs.json" ? PlayerSteps(true) : std::vector<std::string>();
      steps.insert(steps.end(), {"wait scene Home", "wait 2", "race deferred-race 1 0", "drive for 8"});
      try {
        Launch(copy.Path(), ++launch, steps, {""});
        // A file may stay damaged until the game next has reason to write it, but nothing else goes wrong.
        Launch(copy.Path(), ++launch, {"wait scene Home", "wait 2"}, {"damaged", file.stem().string()});
      } catch (const std::exception& error) {
        throw Error("with {}: {}", what, error.what());
      }
      // Everything else is still there and readable.
      for (const fs::path& other : KeptFiles(data)) {
        if (other != file && !FileExists(copy.Path() / other))
          throw Error("with {}, {} was lost", what, other.string());
      }
      // A store of two files, such as the secrets and their key, may be set aside whole.
      for (const fs::path& damaged : DamagedFiles(copy.Path())) {
        if (!(damaged.parent_path() / damaged.stem()).string().starts_with((file.parent_path() / file.stem()).string()))
          throw Error("with {}, {} was set aside", what, damaged.string());
      }
      ++cases;
    }
  }
  Print(Format("faults: {} damaged files, and the game started and raced after each", cases));
}

void RunFaults() {
  const TemporaryFolder data;
  Prepare(data.Path());
  Damage(data.Path());
  FillDisk(data.Path());
  Kill(data.Path());
}

const Registered<Command> kFaults("faults",
                                  {"Kills the game at random, fills its disk and damages its files",
                                   {{"--kills", &kills, "How many kills"}, {"--seed", &seed, "The random seed"}},
                                   RunFaults});

}  // namespace
}  // namespace dev
