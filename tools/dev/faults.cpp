// Faults from outside the game: kills at random and at the moments when a prize is due, a full disk, and files that
// are deleted, emptied, cut or garbled. After each, the game must start cleanly, go online, race and keep what it had.

#include "dev/faults.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <thread>

#include "dev/command.h"
#include "dev/monkey.h"
#include "dev/screen.h"
#include "economy/items/car.h"
#include "economy/items/gem.h"
#include "economy/wallet/money_handler.h"
#include "engine/core/paths.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/scene/scenes.h"
#include "engine/storage/files.h"
#include "engine/ui/ui.h"
#include "modes/career/career_screen.h"
#include "race/game_manager.h"
#include "server/user_manager.h"
#include "shell/popups/loading_screen.h"
#include "store/lootbox.h"
#include "vehicle/boosters/booster.h"
#include "vehicle/car_controller.h"

namespace dev::faults {
namespace {

namespace fs = std::filesystem;
using namespace engine;

int kills = 200, seed = 1;
bool quick = false;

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

template <class Item>
int Total(const std::vector<Ref<Item>>& items) {
  int total = 0;
  for (const Ref<Item>& item : items) total = SaturatingAdd(total, item->Amount());
  return total;
}

Standing StandingNow() {
  return {{"coins", MoneyHandler::Coins()},
          {"bars", MoneyHandler::Golds()},
          {"helmets", MoneyHandler::Helmets()},
          {"XP", MoneyHandler::Experience()},
          {"level", MoneyHandler::XPLevel()},
          {"level-up-coins", MoneyHandler::UnclaimedLevelUpCoins()},
          {"stars", CareerScreen::TotalStarCount()},
          {"gems", Total(Gem::All())},
          {"boosters", Total(Brenwick::Boosters::Booster::All())},
          {"lootboxes", Total(Lootbox::All())},
          {"cars", Total(Car::All())}};
}

// The file that a value is lost with: the career's stars go with its map, the cars with nothing, for the server gives
// them back, and everything else with the preferences.
fs::path LostWith(const std::string& name) {
  if (name == "cars") return {};
  return name == "stars" ? "Career.dat" : "prefs.json";
}

std::string Text(const Standing& standing) {
  std::vector<std::string> parts;
  for (const auto& [name, value] : standing) parts.push_back(Format("{} {}", name, value));
  return Join(parts, ", ");
}

Standing ParseStanding(const std::string& text) {
  Standing standing;
  for (const std::string& part : Split(text, ',')) {
    const std::string_view trimmed = Trim(part);
    const size_t space = trimmed.rfind(' ');
    standing.emplace_back(std::string(trimmed.substr(0, space)), ParseInt(trimmed.substr(space + 1)).value_or(-1));
  }
  return standing;
}

GameOptions Options(const fs::path& data, int launch, std::optional<Date> start = {}) {
  GameOptions options;
  options.dataFolder = data;
  options.seed = seed * 1000 + launch;
  if (start) options.start = *start;
  return options;
}

Play StepsPlay(const Steps& steps) {
  return [steps](Game& game) {
    for (const std::string& step : steps) {
      try {
        game.Do(step);
      } catch (const std::exception& error) {
        const std::string logged = Join(game.UnexpectedErrors(), " | ");
        throw Error("{}: {}{}{}", step, error.what(), logged.empty() ? "" : "; logged: ", logged);
      }
    }
  };
}

}  // namespace

Steps Lines(std::string_view script) {
  Steps steps;
  for (const std::string& line : Split(script, '\n')) {
    if (!Trim(line).empty()) steps.emplace_back(Trim(line));
  }
  return steps;
}

Steps Then(Steps first, const Steps& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

std::string Differences(const Standing& actual, const Standing& expected) {
  std::vector<std::string> differences;
  for (size_t i = 0; i < actual.size() && i < expected.size(); ++i) {
    if (actual[i] != expected[i])
      differences.push_back(Format("{} {} against {}", actual[i].first, actual[i].second, expected[i].second));
  }
  return Join(differences, ", ");
}

Outcome Launch(const fs::path& data, int launch, const Play& play, const std::vector<std::string>& excused,
               std::optional<Date> start) {
  const std::string result = RunInChild([&] {
    Game game(Options(data, launch, start));
    play(game);
    for (const std::string& piece : excused) game.ExpectError(piece);
    const std::string standing = Format("{}|{}", Date::UtcNow().Ticks(), Text(StandingNow()));
    game.Quit();
    game.ThrowUnexpectedErrors();
    return standing;
  });
  const size_t bar = result.find('|');
  return {ParseStanding(result.substr(bar + 1)), Date(ParseInt64(result.substr(0, bar)).value(), Date::Kind::Utc)};
}

Outcome Launch(const fs::path& data, int launch, const Steps& steps, const std::vector<std::string>& excused,
               std::optional<Date> start) {
  return Launch(data, launch, StepsPlay(steps), excused, start);
}

Date KillAfter(const fs::path& data, int launch, const Steps& steps) {
  const TemporaryFolder folder;
  const fs::path result = folder.Path() / "result";
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    try {
      Game game(Options(data, launch));
      StepsPlay(steps)(game);
      game.ThrowUnexpectedErrors();
      std::ofstream(result) << Date::UtcNow().Ticks();
      // Before the game can close in good order.
      ::kill(getpid(), SIGKILL);
    } catch (const std::exception& error) {
      std::ofstream(result) << error.what();
    }
    _exit(3);
  }
  int status = 0;
  waitpid(child, &status, 0);
  const std::string text = FileExists(result) ? ReadFile(result) : "";
  if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) throw Error("{}", text.empty() ? "the game failed" : text);
  return Date(ParseInt64(text).value(), Date::Kind::Utc);
}

namespace {

// Waits up to 120 s, and else says what the screen shows.
void WaitFor(Game& game, const std::function<bool()>& condition, std::string_view what) {
  if (game.TryWaitUntil(condition, 120)) return;
  std::vector<std::string> texts;
  for (const Ui::ShownText& shown : Ui::VisibleTexts()) texts.push_back(Replace(shown.text, "\n", " "));
  throw Error("waited 120 s in vain for {} in {}, which shows: {}", what, Scenes::CurrentName(), Join(texts, " | "));
}

// A race's scene is up, with the player's car at the start or on its way.
bool InRace() {
  return Scenes::CurrentName() != "Home" && !Scenes::IsLoading() && !LoadingScreen::IsShowing() &&
         GameManager::ActiveManager() && CarController::Instance;
}

bool AtHome() {
  return Scenes::CurrentName() == "Home" && !Scenes::IsLoading() && !LoadingScreen::IsShowing() &&
         !ObjectsShowing("CAREER").empty();
}

void LeaveRace(Game& game) {
  game.Do("key Escape");
  if (!ObjectsShowing("LEAVE").empty()) {
    game.Do("tap \"LEAVE\"");
    game.Do("tap \"YES\"");
  } else {
    game.Do("tap \"HOME\"");
  }
  game.Do("wait scene Home");
}

// Waits for a race to run, or for Home, and passes over a race's tutorial on the way.
void WaitForRaceOrHome(Game& game) {
  const auto tutorial = [] { return Scenes::CurrentName() != "Home" && !ObjectsShowing("OK").empty(); };
  const auto there = [] { return InRace() || AtHome(); };
  WaitFor(
      game, [&] { return there() || tutorial(); }, "a race or Home");
  if (!tutorial()) return;
  game.Do("tap \"OK\"");
  WaitFor(game, there, "a race or Home");
}

// The player is online within 30 s, leaves whatever run Home takes up again, and starts a career race.
void GoOnlineAndRace(Game& game) {
  game.Do("wait scene Home");
  if (!game.TryWaitUntil(UserManager::IsLoggedIn, 30)) throw Error("the player was not online after 30 s");
  bool careerRace = false;
  for (int run = 0; run < 3; ++run) {
    WaitForRaceOrHome(game);
    if (AtHome()) break;
    careerRace = careerRace || GameManager::ActiveOverlay() == GameModeOverlay::Career;
    LeaveRace(game);
  }
  if (!careerRace) {
    for (const char* step : {"tap \"CAREER\"", "wait 1", "reveal Levels/Level1", "tap Levels/Level1",
                             "dismiss \"GOT IT\"", "tap \"START\"", "tap \"RACE!\""}) {
      game.Do(step);
    }
    WaitForRaceOrHome(game);
    if (!InRace() || GameManager::ActiveOverlay() != GameModeOverlay::Career) throw Error("no career race started");
    LeaveRace(game);
  }
  WaitFor(game, AtHome, "Home");
  if (!game.TryWaitUntil([] { return ObjectsShowing("CONNECTING").empty(); }, 30))
    throw Error("Home showed \"CONNECTING...\" for 30 s");
}

// A player with money, levels, stars, records, a sandbox purchase and runs on the server.
void Prepare(const fs::path& data) {
  Launch(data, 0, Then(PlayerSteps(true), Lines(R"(
    adventure 0
    drive
    wait "OPEN"
    tap "OPEN"
    wait "REWARD"
    tap "OK"
    wait "DOUBLE XP"
    tap "NEXT"
    wait scene Home)")));
  // The career player shops in the garage, where no interstitial may come between.
  Launch(data, 1, {"ads unavailable", "wait scene Home", "tap \"CAREER\"", "wait 1", "career 4"},
         {"no ad is available"});
  Launch(data, 2, Lines(R"(
    wait scene Home
    wait no "CONNECTING"
    race deferred-race 0 0
    drive
    wait 3)"));
  Launch(data, 3, Lines(R"(
    wait scene Home
    race time-trial 0 1
    drive
    wait "NEXT"
    tap "NEXT"
    wait scene Home
    race last-man-standing 0
    drive
    wait "NEXT"
    tap "NEXT"
    wait "Points: "
    tap "NEXT"
    wait scene Home
    tap StoreButton
    wait "$2.99"
    tap GoldShopButton
    wait 1
    tap goldpack_0/Buy
    wait "No money is charged."
    purchase buy
    wait "IT'S YOURS!"
    tap "COLLECT"
    wait 1)"));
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
void KillAtRandom(const fs::path& data) {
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
}

using Harm = std::function<std::optional<std::string>(std::string)>;

const std::vector<std::pair<std::string, Harm>> kHarms = {
    {"deleted", [](const std::string&) { return std::nullopt; }},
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

// The files that a player's runs keep while they go on, which leaving a run ends.
bool EndsWithItsRun(const fs::path& file) { return file == "QuickTour" || file == "CareerRaces"; }

// Each file in turn, deleted, emptied, cut and garbled, in a copy of the folder. `fresh` is what a new player holds.
void DamageEach(const fs::path& data, const std::vector<fs::path>& files, const Standing& fresh,
                std::vector<Job>& jobs) {
  // Where the same play leads with every file whole.
  Standing before;
  {
    const TemporaryFolder whole;
    fs::copy(data, whole.Path(), fs::copy_options::recursive);
    before = Launch(whole.Path(), 10001, GoOnlineAndRace).standing;
  }
  for (size_t index = 0; index < files.size(); ++index) {
    const fs::path& file = files[index];
    for (size_t harm = 0; harm < kHarms.size(); ++harm) {
      // Quick, each file is deleted and harmed in one other way, in turn.
      if (quick && harm != 0 && harm != 1 + index % (kHarms.size() - 1)) continue;
      const auto& [kind, damage] = kHarms[harm];
      const int launch = 11000 + 2 * static_cast<int>(jobs.size());
      jobs.emplace_back([data, fresh, before, file, kind, damage, launch] {
        const std::string what = Format("{} {}", file.string(), kind);
        const TemporaryFolder copy;
        fs::copy(data, copy.Path(), fs::copy_options::recursive);
        const std::optional<std::string> damaged = damage(ReadFile(data / file));
        damaged ? WriteFile(copy.Path() / file, *damaged) : RemoveFile(copy.Path() / file);
        // Without its preferences the game starts anew, and the player is asked again.
        const Play play = [&](Game& game) {
          if (file == "prefs.json") StepsPlay(PlayerSteps(false))(game);
          GoOnlineAndRace(game);
        };
        try {
          const Standing after = Launch(copy.Path(), launch, play, {""}).standing;
          // A file may stay damaged until the game next has reason to write it, but nothing else goes wrong.
          Launch(copy.Path(), launch + 1, {"wait scene Home", "wait 2"}, {"damaged", file.stem().string()});

          // What a lost file held is a new player's; everything else is as it was.
          const bool lost = !damaged || FileExists(DamagedCopy(copy.Path() / file));
          Standing expected = before;
          for (size_t i = 0; i < expected.size(); ++i) {
            if (lost && LostWith(expected[i].first) == file) expected[i].second = fresh[i].second;
          }
          if (after != expected) throw Error("{}", Differences(after, expected));
        } catch (const std::exception& error) {
          throw Error("with {}: {}", what, error.what());
        }
        // Everything else is still there and readable.
        for (const fs::path& other : KeptFiles(data)) {
          if (other != file && !EndsWithItsRun(other) && !FileExists(copy.Path() / other))
            throw Error("with {}, {} was lost", what, other.string());
        }
        // A store of two files, such as the secrets and their key, may be set aside whole.
        for (const fs::path& aside : DamagedFiles(copy.Path())) {
          if (!(aside.parent_path() / aside.stem()).string().starts_with((file.parent_path() / file.stem()).string()))
            throw Error("with {}, {} was set aside", what, aside.string());
        }
        return std::string();
      });
    }
  }
}

// A copy of the folder that goes with the job.
Job OnCopy(const fs::path& data, std::function<void(const fs::path&)> job) {
  return [data, job] {
    const TemporaryFolder copy;
    fs::copy(data, copy.Path(), fs::copy_options::recursive);
    job(copy.Path());
    return std::string();
  };
}

// A player with a run of each kind under way: the career's level 5 after its first race, and a quick tour after its
// first. No player has both at once, for Home takes either up again before anything else. All that can be checked
// at once is.
void RunFaults() {
  const TemporaryFolder data, career, tour, empty;
  Prepare(data.Path());
  fs::copy(data.Path(), career.Path(), fs::copy_options::recursive);
  fs::copy(data.Path(), tour.Path(), fs::copy_options::recursive);
  Launch(career.Path(), 4, Then(kCareerFirstResult, {"expect file CareerRaces"}));
  Launch(tour.Path(), 5, Then(kTourFirstResult, {"expect file QuickTour"}));

  std::vector<Job> jobs = {OnCopy(career.Path(), KillAtRandom), OnCopy(data.Path(), FillDisk)};
  const Standing fresh = Launch(empty.Path(), 6, Then(PlayerSteps(false), {"wait scene Home"})).standing;
  std::vector<fs::path> careerOnly;
  for (const fs::path& file : KeptFiles(career.Path())) {
    if (!FileExists(tour.Path() / file)) careerOnly.push_back(file);
  }
  DamageEach(tour.Path(), KeptFiles(tour.Path()), fresh, jobs);
  DamageEach(career.Path(), careerOnly, fresh, jobs);
  const size_t damaged = jobs.size() - 2;
  const std::vector<Job> moments = KillsWhenPrizesAreDue(data.Path());
  jobs.insert(jobs.end(), moments.begin(), moments.end());
  RunInChildren(jobs);

  Print(
      Format("faults: {} files deleted, emptied, cut or garbled, and after each the player was online, raced in the "
             "career and kept what it had (a new player's money without prefs.json, no stars without Career.dat)",
             damaged));
  Print(Format("faults: killed or closed at {} moments when a prize was due, and each was paid once", moments.size()));
  Print("faults: a full disk lost nothing");
  Print(Format("faults: {} kills at random, and every file was whole", kills));
}

const Registered<Command> kFaults("faults",
                                  {"Kills the game at random and when prizes are due, fills its disk and damages its "
                                   "files",
                                   {{"--kills", &kills, "How many kills at random"},
                                    {"--seed", &seed, "The random seed"},
                                    {"--quick", &quick, "Delete each file, and harm it in only one other way"}},
                                   RunFaults});

}  // namespace
}  // namespace dev::faults
