/*
 * Plays a script by cutting it into launches and running each in a child process. ReadLines
 * gathers the lines, with those of included scripts in their place; PlayScript cuts them after
 * each restart or kill; PlayLaunch plays one piece, passing its ordinary steps to RunStep, which
 * looks them up in the registry by their first word. The launches share a data folder, and each
 * starts at the clock that the one before it returned.
 */
#include "dev/script.h"

#include <fstream>

#include "engine/core/error.h"
#include "engine/core/time.h"

namespace dev {
namespace {

namespace fs = std::filesystem;
using engine::Error;

struct Line {
  std::string where;
  std::string text;
  Words words;

  // PlayLaunch handles these two itself and never passes them to RunStep.
  bool EndsLaunch() const { return words.Is(0, "restart") || words.Is(0, "kill"); }
};

// In the script's folder, or else the nearest one above it.
fs::path FindIncluded(fs::path folder, const std::string& name) {
  while (!fs::exists(folder / name) && folder.has_relative_path()) folder = folder.parent_path();
  // If no folder up to the root has the file, this path does not exist either, and ReadLines
  // reports it.
  return folder / name;
}

void ReadLines(const fs::path& file, std::vector<Line>& lines, int depth = 0) {
  std::ifstream stream(file);
  // The depth limit turns a script that includes itself, directly or in a circle, into an error
  // instead of an endless recursion.
  if (!stream || depth > 8) throw Error("cannot read the script {}", file.string());
  std::string text;
  for (int number = 1; std::getline(stream, text); ++number) {
    const Words words = SplitWords(text);
    if (words.Is(0, "include")) {
      ReadLines(FindIncluded(fs::absolute(file).parent_path(), words[1]), lines, depth + 1);
    } else if (words.Count() > 0) {
      lines.push_back({engine::Format("{}:{}", file.filename().string(), number), text, words});
    }
  }
}

// Plays up to the next restart or kill, and returns the wall clock for the launch after it.
std::string PlayLaunch(std::span<const Line> earlier, std::span<const Line> lines, GameOptions options,
                       const std::optional<fs::path>& shotFolder) {
  const auto isShot = [](const Line& line) { return line.words.Is(0, "shot"); };
  // `options` is a copy, so a launch with shots does not change the display of the next one.
  if (shotFolder && std::ranges::any_of(lines, isShot)) options.display = engine::Display::Offscreen;
  Game game(options);
  const auto clock = [] { return std::to_string(engine::Date::UtcNow().Ticks()); };

  // These belong to the world around the game, which a restart leaves as it is.
  for (const Line& line : earlier) {
    if (line.words.Is(0, "zone") || line.words.Is(0, "network")) RunStep(game, line.words);
  }
  for (const Line& line : lines) {
    try {
      if (isShot(line)) {
        if (shotFolder) game.Shot(*shotFolder / line.words[1]);
      } else if (line.words.Is(0, "kill")) {
        // Checked before the job is abandoned, since a kill is not meant to reach the Quit and the
        // check at the end.
        game.ThrowUnexpectedErrors();
        AbandonJob(clock());
      } else if (!line.EndsLaunch()) {
        RunStep(game, line.words);
      }
    } catch (const std::exception& error) {
      const std::string logged = engine::Join(game.UnexpectedErrors(), " | ");
      // Reads like "shop.txt:12: tap Buy: it is not on the screen; logged: ...", so that an error
      // the game logged earlier shows up beside the step that failed.
      throw Error("{}: {}: {}{}{}", line.where, line.text, error.what(), logged.empty() ? "" : "; logged: ", logged);
    }
  }
  game.Quit();
  game.ThrowUnexpectedErrors();
  return clock();
}

}  // namespace

const std::string& Words::operator[](int index) const {
  if (index >= Count()) throw Error("the step needs more words");
  return words[index].text;
}

bool Words::Is(int index, std::string_view keyword) const {
  return index < Count() && !words[index].quoted && words[index].text == keyword;
}

float Words::Number(int index) const {
  const std::optional<float> number = engine::ParseFloat((*this)[index]);
  if (!number) throw Error("\"{}\" is no number", (*this)[index]);
  return *number;
}

bool Words::Switch(int index) const {
  if (!Is(index, "on") && !Is(index, "off")) throw Error("expected on or off");
  return Is(index, "on");
}

Words SplitWords(std::string_view line) {
  std::vector<Words::Word> words;
  // A # starts a comment only where a word could start; inside a word or quotes it is plain text.
  while (!(line = engine::Trim(line)).empty() && !line.starts_with('#')) {
    const bool quoted = line.starts_with('"');
    line.remove_prefix(quoted);
    // The line `tap "Buy now" # go` gives the words tap and Buy now, the second marked as quoted.
    // If the closing quote is missing, the word runs to the end of the line.
    const size_t end = std::min(line.find(quoted ? '"' : ' '), line.size());
    words.push_back({engine::Replace(line.substr(0, end), "\\n", "\n"), quoted});
    line.remove_prefix(std::min(end + 1, line.size()));
  }
  return Words(std::move(words));
}

void RunStep(Game& game, const Words& line) {
  const auto step = Registered<Step>::All().find(line[0]);
  if (step == Registered<Step>::All().end()) throw Error("unknown step \"{}\"", line[0]);
  step->second(game, line.Rest());
}

void PlayScript(const fs::path& file, GameOptions options, const std::optional<fs::path>& shotFolder) {
  std::vector<Line> lines;
  ReadLines(file, lines);
  // Declared outside the loop so that the folder outlives every launch that shares it.
  const TemporaryFolder temporaryData;
  if (options.dataFolder.empty()) options.dataFolder = temporaryData.Path();

  for (auto first = lines.begin(); first != lines.end(); ++options.seed) {
    auto end = std::find_if(first, lines.end(), std::mem_fn(&Line::EndsLaunch));
    // The restart or kill goes with the launch it ends: "tap A, restart, tap B" plays as "tap A,
    // restart" and then "tap B", the second with a seed one higher.
    if (end != lines.end()) ++end;
    const std::string clock = RunInChild([&] {
      return PlayLaunch({lines.begin(), first}, {first, end}, options, shotFolder);
    });
    options.start = engine::Date(engine::ParseInt64(clock).value(), engine::Date::Kind::Utc);
    first = end;
  }
}

}  // namespace dev
