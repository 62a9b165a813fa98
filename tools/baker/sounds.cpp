/*
 * Bakes tunes in ABC notation and line-by-line sound recipes into FLAC files, by way of abc2midi,
 * fluidsynth and sox. BakeSounds takes each source through Bake, which asks the cache first and
 * sets up a Studio only for what is not there. The Studio passes sound between the programs as
 * files with fixed names in its scratch folder, so it can do only one step at a time.
 */
#include "baker/sounds.h"

#include <sstream>

#include "baker/wave.h"
#include "engine/core/error.h"

namespace baker {
namespace {

using engine::Error;
using engine::Format;

// Raise it when the same text should bake differently.
constexpr int kVersion = 1;

// Evens a tune out, so that it is loud enough at a peak that leaves room for the effects.
constexpr std::string_view kMastering = "highpass 35 compand 0.003,0.15 6:-70,-70,-18,-18,0,-11 0 -90 0.003";

// Moves the stream past the number, so the order of the calls is the order of the words on the
// line.
double ReadNumber(std::istream& words) {
  double number = 0;
  if (!(words >> number)) throw Error("a number is missing");
  return number;
}

std::string ReadRest(std::istream& words) { return {std::istreambuf_iterator<char>(words), {}}; }

// Drives the outside programs through scratch files of its own.
class Studio {
 public:
  // Named after the target, which Cached makes a draft of the calling thread's own, so studios
  // working in parallel do not meet.
  Studio(const fs::path& target, fs::path soundFont) : folder(target.string() + ".d"), soundFont(std::move(soundFont)) {
    fs::create_directories(folder);
  }
  ~Studio() {
    // Cleaning up also happens while an error is on its way out, when a second exception would end
    // the process.
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }

  Wave BakeRecipe(const std::string& recipe) {
    Wave wave;
    bool loops = false;
    int number = 0;
    for (const std::string& line : engine::Split(recipe, '\n')) {
      // Blank lines and remarks count too, so that the number in an error matches the text.
      ++number;
      std::istringstream words(line);
      std::string step;
      if (!(words >> step) || step.starts_with('#')) continue;
      try {
        Apply(step, words, wave);
      } catch (const Error& error) {
        throw Error("line {}: {}", number, error.what());
      }
      loops |= step == "loop";
    }
    // A loop keeps the length that its step gave it, silence at the end included.
    if (!loops) wave.TrimTail();
    return wave;
  }

  Wave BakeTune(const std::string& abc) {
    const auto setting = [&](const std::string& prefix) {
      // The line break before the prefix ties it to the start of a line, and means that the very
      // first line of a tune is not searched. The first match counts.
      const size_t found = abc.find('\n' + prefix);
      if (found == std::string::npos) throw Error("a line that starts with \"{}\" is missing", prefix);
      std::istringstream words(abc.substr(found + 1 + prefix.size()));
      return ReadNumber(words);
    };
    Wave wave = Process(Perform(abc), kMastering);
    // Beats times 60 over beats a minute gives seconds: "%loop 64" with "Q:1/4=120" is 64 * 60 /
    // 120 = 32.
    wave.WrapTail(setting("%loop") * 60 / setting("Q:1/4="));
    wave.SetPeak(setting("%peak"));
    return wave;
  }

 private:
  void Apply(const std::string& step, std::istream& words, Wave& wave) {
    if (step == "sox" || step == "notes") {
      // The words are a start, a level and then the layer's own: "notes 0.5 -6 40 c d" starts at
      // 0.5 with level -6, and leaves "40 c d" for Phrase.
      const double start = ReadNumber(words);
      if (start < 0) throw Error("a layer cannot start before 0");
      const double level = ReadNumber(words);
      Wave layer = step == "sox" ? Sox({"-r", Format("{}", Wave::kRate), "-n"}, ReadRest(words)) : Phrase(words);
      layer.SetPeak(level);
      wave.Add(layer, start);
    } else if (step == "mix") {
      // Works on all that has been layered so far; layers from later lines stay free of these
      // effects.
      wave = Process(std::move(wave), ReadRest(words));
    } else if (step == "loop") {
      wave.CutLoop(ReadNumber(words));
    } else if (step == "peak") {
      wave.SetPeak(ReadNumber(words));
    } else {
      throw Error("unknown step \"{}\"", step);
    }
  }

  // One instrument's notes, whose unit length is 50 ms.
  Wave Phrase(std::istream& words) {
    // Must be read before ReadRest takes whatever is left as notes. A quarter lasts 60 / 300 = 0.2
    // s, and the unit, a quarter of that, 50 ms.
    const double instrument = ReadNumber(words);
    return Perform(Format("X:1\nM:none\nL:1/16\nQ:1/4=300\nK:C\n%%MIDI program {}\n%%MIDI beat 105 105 105 1\n{}\n",
                          instrument, ReadRest(words)));
  }

  Wave Perform(const std::string& abc) {
    // Each run overwrites these files; the result has been read into a Wave by then.
    WriteFile(folder / "in.abc", abc);
    Run({"abc2midi", folder / "in.abc", "-o", folder / "in.mid"});
    Run({"fluidsynth", "-niq", "-r", Format("{}", Wave::kRate), "-g", "0.5", "-O", "float", "-T", "wav", "-F",
         folder / "out.wav", soundFont, folder / "in.mid"});
    return Wave::Read(folder / "out.wav");
  }

  Wave Process(Wave wave, std::string_view effects) {
    // The same peak whatever the layers added up to, so that effects which depend on loudness,
    // such as compand, respond alike.
    wave.SetPeak(-3);
    wave.Write(folder / "in.wav");
    return Sox({folder / "in.wav"}, effects);
  }

  // -R fixes the seed of sox's noise.
  Wave Sox(std::vector<std::string> command, std::string_view effects) {
    // Sox goes by position: the input that the caller gave, the output's format and file, then the
    // effects. These are split at white space without regard to quotes, so no argument can contain
    // a space.
    command.insert(command.begin(), {"sox", "-R"});
    command.insert(command.end(), {"-c", "2", "-e", "float", "-b", "32", folder / "out.wav"});
    std::istringstream words{std::string(effects)};
    for (std::string word; words >> word;) command.push_back(word);
    Run(command);
    return Wave::Read(folder / "out.wav");
  }

  fs::path folder;
  fs::path soundFont;
};

fs::path Bake(const fs::path& source, const fs::path& soundFont) {
  const std::string text = ReadFile(source);
  // The recipe holds all of these, so a changed text or version gets a new file name and is baked
  // afresh.
  return Cached(Format("sound {} {}\n{}", kVersion, soundFont.string(), text), ".flac", [&](const fs::path& target) {
    try {
      Studio studio(target, soundFont);
      (source.extension() == ".abc" ? studio.BakeTune(text) : studio.BakeRecipe(text)).Write(target);
    } catch (const Error& error) {
      // Puts the source before the line number that BakeRecipe may have added.
      throw Error("{}: {}", source.string(), error.what());
    }
  });
}

}  // namespace

void BakeSounds(const fs::path& content, const fs::path& baked, const fs::path& soundFont) {
  // Tunes take longest, so they start first.
  std::vector<fs::path> sources = FindFiles(content, ".abc");
  for (fs::path& recipe : FindFiles(content, ".sound")) sources.push_back(std::move(recipe));

  std::vector<fs::path> targets;
  for (const fs::path& source : sources) {
    // Subfolders carry over: music/a.abc under `content` becomes audio/music/a.flac under `baked`.
    // Target i belongs to source i.
    targets.push_back(baked / "audio" / source.lexically_relative(content).replace_extension(".flac"));
  }
  InParallel(sources.size(), [&](size_t i) { WriteFile(targets[i], ReadFile(Bake(sources[i], soundFont))); });
  // Reached only when every sound was baked, since InParallel throws otherwise; a failed run
  // removes nothing.
  RemoveOthers(baked / "audio", {targets.begin(), targets.end()});
}

}  // namespace baker
