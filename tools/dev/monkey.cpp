// Random play: taps on whatever answers, drags, keys, races, focus changes, outages, clock jumps and restarts.
// Every step goes through the script steps and is written down first, so a failure comes with a script that repeats it.

#include "dev/monkey.h"

#include "dev/command.h"
#include "dev/screen.h"
#include "engine/core/paths.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/scene/scenes.h"
#include "engine/storage/files.h"
#include "engine/storage/prefs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui.h"
#include "race/game_manager.h"
#include "vehicle/car_controller.h"

namespace dev {
namespace {

namespace fs = std::filesystem;
using namespace engine;

int seed = 1, minutes = 10;
bool advanced = false, checkRepaint = false;
std::string size = GameOptions().size;
std::string scriptFile;

constexpr const char* kBalances[] = {"Coins", "Bars", "Helmets"};
constexpr const char* kOutage = "The network is unreachable";
// Errors that the game logs for what a player chose to do.
constexpr const char* kPlayersDoing[] = {"UserCancelled", "AdManager cant show ad", "already showing an ad"};
// What a player taps to get out of wherever the game is.
constexpr const char* kWayOut[] = {"HOME",    "LEAVE", "EXIT", "NO THANKS", "SKIP", "CLOSE",  "OK",
                                   "COLLECT", "CLAIM", "NEXT", "CONTINUE",  "YES",  "Cancel", "OPEN"};

// The second field of statm is the resident size in pages, taken here as 4096 bytes, so 51200
// pages give 200 MB. If the file can't be read, both numbers stay 0 and so does the result.
double ResidentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  double pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * 4096 / (1024 * 1024);
}

// A race is on, with a car on the track and the clock running.
bool CanDrive() { return GameManager::RaceRunning() && CarController::Instance && Time::Scale() > 0; }

// A piece of a logged line that a script can quote.
std::string Quotable(const std::string& line) {
  // A quote would end the script's quoted word early and a newline would end the step, so the text
  // stops before the first of either. Without one, find_first_of gives npos and the line is kept
  // up to 60 characters.
  const std::string text = line.substr(0, line.find_first_of("\"\n"));
  return text.substr(0, std::min<size_t>(text.size(), 60));
}

// The reachable controls, as canvas points.
std::vector<Vec2> TapTargets() {
  std::vector<Vec2> points;
  Object::Root().Walk(Include::Active, [&](Object& object) {
    if (const Ref<Control> control = object.Get<Control>(); control && control->IsInteractable()) {
      // Dividing by the usual scale gives the units that a touch step reads; TouchStep multiplies
      // by it again. A control without a tap point is left out.
      if (const std::optional<Vec2> point = Ui::TapPoint(object)) points.push_back(*point / Canvas::UsualScale());
    }
    return true;
  });
  return points;
}

// Picks steps from a seeded stream and checks the game as it goes. Play returns why the launch
// ends, GoHome then leads back to the menu, and both act through Do, so the script has their steps
// in order. The game and the script belong to the caller and must outlive this object.
class Monkey {
 public:
  Monkey(Game& game, std::ofstream& script, uint64_t seed) : game(game), script(script), random(seed) {}

  // Plays until the time is up or the dice say restart; returns the step that ended the launch.
  std::string Play(double until) {
    double heaviest = 0;
    const double warm = Time::Real() + 60;
    while (Time::Real() < until) {
      const std::string line = Choose();
      // These two go back to the caller unwritten and undone; RunMonkey writes them to the script
      // once the launch is over.
      if (line == "restart" || line == "kill") return line;
      Do(line);
      Check();
      if (Time::Real() > warm) heaviest = std::max(heaviest, ResidentMegabytes());
      if (Time::Real() < warm) settled = ResidentMegabytes();
    }
    // The last reading of the first minute is the yardstick, and the later peak may reach twice
    // that plus 50 MB: from 300 MB up to 650 MB. A play shorter than a minute leaves heaviest at 0
    // and can't fail here.
    if (settled > 0 && heaviest > 2 * settled + 50)
      throw Error("memory grew from {:.0f} MB to {:.0f} MB", settled, heaviest);
    return "quit";
  }

  // Some way out leads back to Home.
  void GoHome() {
    Do("network on");
    Do("wait 3");
    Check();
    for (int attempt = 0; attempt < 40; ++attempt) {
      // Home counts as reached when its scene has loaded and more than five controls can be
      // tapped; with fewer, the search goes on.
      if (Scenes::CurrentName() == "Home" && !Scenes::IsLoading() && TapTargets().size() > 5) return;
      if (CanDrive() && attempt % 4 == 3) {
        Do("drive for 30");
        continue;
      }
      std::vector<std::string> outs;
      for (const char* text : kWayOut) {
        const auto shown = ObjectsShowing(text);
        if (std::ranges::any_of(shown, [](const Ref<Object>& object) { return Ui::TapPoint(*object).has_value(); }))
          outs.emplace_back(text);
      }
      // The attempt number walks through the texts found, so a button that leads nowhere doesn't
      // block the others: with HOME and OK on show, attempt 0 taps HOME and attempt 1 taps OK.
      Do(outs.empty() ? "key Escape" : Format("tap \"{}\"", outs[attempt % outs.size()]));
      Do("wait 1.5");
      Check();
    }
    throw Error("no way back to Home from {}", Scenes::CurrentName());
  }

  void Do(const std::string& line) {
    // Flushed before the step runs, so that a step that crashes the process is already the last
    // line of the script.
    script << line << '\n' << std::flush;
    RunStep(game, SplitWords(line));
  }

 private:
  std::string Choose() {
    // The upper bound is left out, so the roll is 0 to 999 and the width of a band is its chance
    // in thousandths: below 500 a touch, 500 to 559 a drag. A drive that isn't possible falls
    // through, so a roll of 700 without a running race becomes a wait.
    const int roll = random.Int(0, 1000);
    if (roll < 500) {
      const std::vector<Vec2> targets = TapTargets();
      if (targets.empty()) return "wait 1";
      const Vec2 point = targets[random.Int(0, static_cast<int>(targets.size()))];
      return Format("touch {:.0f} {:.0f}", point.x, point.y);
    }
    if (roll < 560) {
      const auto any = [&] { return Format("{} {}", random.Int(100, 1800), random.Int(100, 1000)); };
      return Format("drag {} {} {:.2f}", any(), any(), random.Float(0.05f, 0.6f));
    }
    if (roll < 680) {
      constexpr const char* kKeys[] = {"Escape", "Right", "Left", "Space", "S", "Enter", "D", "A"};
      return Format("key {}", kKeys[random.Int(0, std::size(kKeys))]);
    }
    if (roll < 760 && CanDrive()) return Format("drive for {}", random.Int(5, 40));
    if (roll < 880) return Format("wait {:.1f}", random.Float(0.2f, 6));
    if (roll < 910) {
      // A player who looks away comes back, for an unfocused window gets no input.
      Do("focus off");
      // Choose takes these two steps itself and Play takes the last, so Check runs once, after the
      // focus is back.
      Do(Format("wait {:.1f}", random.Float(0.1f, 20)));
      return "focus on";
    }
    if (roll < 935) {
      // Requests end on other threads, so a replay may meet the outage at another moment.
      if (!offline) Do(Format("excuse \"{}\"", kOutage));
      return Format("network {}", (offline = !offline) ? "off" : "on");
    }
    if (roll < 955) return Format("clock +{}h", random.Int(1, 30));
    if (roll < 975) return ObjectsShowing("REWARD IN").empty() ? "wait 1" : "video watch";
    if (roll < 988) return "restart";
    if (roll < 994) return "kill";
    return "wait 10";
  }

  void Check() {
    // An outage may be reported as an error while it lasts and for a while after.
    if (offline) lastOffline = Time::Real();
    // Starting from -100, lastOffline keeps this window closed until the first outage; an outage
    // last seen at 200 s keeps it open until 230 s.
    if (Time::Real() < lastOffline + 30) {
      for (const std::string& error : game.UnexpectedErrors()) Do(Format("excuse \"{}\"", Quotable(error)));
    }
    for (const std::string& error : game.UnexpectedErrors()) {
      // The excuse goes through Do, so the script carries it and a replay has it too.
      if (std::ranges::any_of(kPlayersDoing, [&](const char* piece) { return Contains(error, piece); }))
        Do(Format("excuse \"{}\"", Quotable(error)));
    }
    for (const char* balance : kBalances) {
      if (Prefs::GetInt(balance, 0) < 0) throw Error("{} went below 0: {}", balance, Prefs::GetInt(balance, 0));
    }
    game.ThrowUnexpectedErrors();
  }

  Game& game;
  std::ofstream& script;
  RandomStream random;
  bool offline = false;
  double lastOffline = -100, settled = 0;
};

// excuse "PIECE": errors that contain it may come, or not.
void ExcuseStep(Game& game, const Words& words) { game.ExpectError(words[0]); }

void TouchStep(Game& game, const Words& words) {
  TapAt(game, Vec2{words.Number(0), words.Number(1)} * Canvas::UsualScale());
}

}  // namespace

// An include line is dropped and not followed, so an advanced player gets the steps of the two
// files named here, the newcomer's first. A file that can't be opened adds no lines.
std::vector<std::string> PlayerSteps(bool advanced) {
  std::vector<std::string> lines;
  const fs::path folder = Paths::Program() / "play/common";
  for (const char* name : advanced ? std::vector{"newcomer.steps", "veteran.steps"} : std::vector{"newcomer.steps"}) {
    std::ifstream file(folder / name);
    for (std::string line; std::getline(file, line);) {
      if (!line.starts_with('#') && !line.starts_with("include") && !Trim(line).empty()) lines.push_back(line);
    }
  }
  return lines;
}

namespace {

void RunMonkey() {
  const fs::path file =
      scriptFile.empty() ? fs::temp_directory_path() / Format("gravelo-monkey-{}.play", seed) : fs::path(scriptFile);
  // Opening without append empties a file left by an earlier run; the launches then append, so one
  // script holds the whole session.
  std::ofstream(file) << Format("# gravelo-dev monkey --seed {} --minutes {}{}\n", seed, minutes,
                                advanced ? " --advanced" : "");
  const TemporaryFolder data;
  GameOptions options;
  options.dataFolder = data.Path();
  options.seed = seed;
  options.size = size;
  options.checkRepaint = checkRepaint;
  double played = 0;
  int launches = 0;
  try {
    for (bool first = true; played < minutes * 60.0; first = false, ++options.seed, ++launches) {
      // Assignments in the child don't reach this process, so the clock and the seconds played
      // come back as one text with a space between, and are parsed below.
      const std::string result = RunInChild([&] {
        std::ofstream script(file, std::ios::app);
        Game game(options);
        // Launch 0 of seed 1 draws from 7919 and launch 1 from 7920, while seed 2 starts at 15838,
        // so neighbouring launches and seeds get different dice.
        Monkey monkey(game, script, seed * 7919 + launches);
        if (first) {
          for (const std::string& line : PlayerSteps(advanced)) monkey.Do(line);
        }
        const double start = Time::Real();
        const std::string end = monkey.Play(start + minutes * 60.0 - played);
        if (end != "kill") monkey.GoHome();
        const std::string summary = Format("{} {}", Date::UtcNow().Ticks(), Time::Real() - start);
        // Written after GoHome, so a replay also goes home before it restarts. The flush matters
        // for a kill, since AbandonJob ends the process without flushing streams.
        script << (end == "quit" ? "" : end + "\n") << std::flush;
        if (end == "kill") AbandonJob(summary);
        game.Quit();
        game.ThrowUnexpectedErrors();
        return summary;
      });
      const std::vector<std::string> parts = Split(result, ' ');
      options.start = Date(ParseInt64(parts.at(0)).value(), Date::Kind::Utc);
      played += ParseDouble(parts.at(1)).value();
    }
  } catch (const std::exception& error) {
    throw Error("{}; {} repeats it", error.what(), file.string());
  }
  Print(Format("monkey {}: {:.0f} minutes of play in {} launches, and always a way back to Home", seed, played / 60,
               launches));
}

const Registered<Step> kSteps[] = {{"touch", TouchStep}, {"excuse", ExcuseStep}};

const Registered<Command> kMonkey(
    "monkey", {"Plays at random and prints a script that repeats any failure",
               {{"--seed", &seed, "The random seed"},
                {"--minutes", &minutes, "Minutes of play"},
                {"--advanced", &advanced, "Start from a player with money and levels"},
                {"--size", &size, "The screen's size, WxH"},
                {"--check-repaint", &checkRepaint,
                 "Draw every frame, and fail where repainting what changed differs from the whole"},
                {"--script", &scriptFile, "Where the steps go (gravelo-monkey-SEED.play in the temporary folder)"}},
               RunMonkey});

}  // namespace

// A restart or kill roll also ends this play, ahead of the time and without being written or
// taken, as Play's answer is dropped here.
void PlayAtRandom(Game& game, std::ofstream& script, uint64_t seed, double seconds) {
  Monkey(game, script, seed).Play(Time::Real() + seconds);
}

}  // namespace dev
