// The script steps `expect` and `wait`, which take the same conditions.

#include "dev/screen.h"
#include "engine/core/paths.h"
#include "engine/scene/scenes.h"
#include "engine/storage/prefs.h"
#include "engine/ui/ui.h"

namespace dev {
namespace {

using namespace engine;

// A preference of any type as text.
std::string PrefText(const std::string& key) {
  // The getter returns the given default when it finds no value of its type. Two different
  // defaults with equal answers thus mean that an integer is stored; if the answers are 0 and 1,
  // the next type is tried.
  if (Prefs::GetInt(key, 0) == Prefs::GetInt(key, 1)) return std::to_string(Prefs::GetInt(key));
  if (Prefs::GetFloat(key, 0) == Prefs::GetFloat(key, 1)) return Format("{}", Prefs::GetFloat(key));
  return Prefs::GetString(key, "(none)");
}

// One word asks whether the key is there, two compare its value as text, three compare numbers. An
// absent key fails all three forms, so `no pref coins < 5` holds without it.
bool PrefHolds(const Words& words) {
  if (words.Count() == 1 || !Prefs::Has(words[0])) return Prefs::Has(words[0]);
  const std::string value = PrefText(words[0]);
  if (words.Count() == 2) return value == words[1];
  // Text that is no number becomes NAN, for which each of these comparisons is false.
  const double actual = ParseDouble(value).value_or(NAN), bound = ParseDouble(words[2]).value_or(NAN);
  if (words.Is(1, "<")) return actual < bound;
  if (words.Is(1, "<=")) return actual <= bound;
  if (words.Is(1, ">")) return actual > bound;
  if (words.Is(1, ">=")) return actual >= bound;
  throw Error("unknown comparison \"{}\"", words[1]);
}

bool Holds(Game& game, const Words& words) {
  if (words.Is(0, "no")) return !Holds(game, words.Rest());
  if (words.Is(0, "scene")) return Scenes::CurrentName() == words[1] && !Scenes::IsLoading();
  if (words.Is(0, "pref")) return PrefHolds(words.Rest());
  if (words.Is(0, "log")) return game.HasLogged(words[1]);
  if (words.Is(0, "error")) return game.ExpectError(words[1]);
  if (words.Is(0, "file")) return std::filesystem::exists(Paths::Data() / words[1]);
  // A single word that is no keyword names something to find on the screen. Several words can't,
  // so they are a mistake in the script.
  if (words.Count() > 1) throw Error("unknown condition \"{}\"", words[0]);
  return !Targets(words, 0).empty();
}

[[noreturn]] void Explain(const Words& words) {
  // Skips the "no" to get at the condition itself; the call never returns.
  if (words.Is(0, "no")) Explain(words.Rest());
  if (words.Is(0, "pref")) throw Error("it is {}", PrefText(words[1]));
  std::vector<std::string> texts;
  for (const Ui::ShownText& shown : Ui::VisibleTexts()) texts.push_back(Replace(shown.text, "\n", "\\n"));
  throw Error("not so in {}, which shows: {}", Scenes::CurrentName(), Join(texts, " | "));
}

void Expect(Game& game, const Words& words) {
  if (!Holds(game, words)) Explain(words);
}

// Unlike `expect`, which tests once, this keeps testing until the condition holds or kLongest is
// over. A bare number is a length of time, while a quoted one is text to look for.
void Wait(Game& game, const Words& words) {
  constexpr double kLongest = 120;
  if (!words.IsQuoted(0) && ParseFloat(words[0])) return game.Wait(words.Number(0));
  if (!game.TryWaitUntil([&] { return Holds(game, words); }, kLongest)) Explain(words);
  game.RunFrames();
}

const Registered<Step> kSteps[] = {{"expect", Expect}, {"wait", Wait}};

}  // namespace
}  // namespace dev
