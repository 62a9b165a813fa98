// The script steps that need no screen.

#include "dev/command.h"
#include "dev/script.h"
#include "engine/content/read.h"
#include "engine/content/template.h"
#include "engine/input/input.h"
#include "engine/net/http.h"
#include "engine/scene/scenes.h"
#include "engine/storage/prefs.h"

namespace dev {
namespace {

using namespace engine;

void SetPref(Game&, const Words& words) {
  // The node converts the word for int and float; a text is stored as it stands.
  const Node value = Node().WithText(words[2]);
  if (words.Is(0, "int")) return Prefs::SetInt(words[1], value.As<int>());
  if (words.Is(0, "float")) return Prefs::SetFloat(words[1], value.As<float>());
  if (words.Is(0, "text")) return Prefs::SetString(words[1], words[2]);
  throw Error("a preference is an int, a float or a text");
}

void PressKey(Game& game, const Words& words) {
  const Key key = Node().WithText(words[0]).As<Key>();
  // Without "up" or "down" both events are fed before the frames run, making one full key press.
  // With "down" the key stays held until a later step releases it.
  if (!words.Is(1, "up")) Input::FeedKey(key, true);
  if (!words.Is(1, "down")) Input::FeedKey(key, false);
  game.RunFrames(3);
}

void Type(Game& game, const Words& words) {
  // The line was split at spaces, so one is put back between words: `type ab  cd` enters "ab cd".
  // Quoting the text keeps its spaces as they are.
  for (int i = 0; i < words.Count(); ++i) Input::FeedText((i > 0 ? " " : "") + words[i]);
  game.RunFrames(2);
}

void SetFocus(Game& game, const Words& words) {
  Runtime::SetFocus(words.Switch(0));
  game.RunFrames();
}

void SetNetwork(Game&, const Words& words) { Http::SetReachable(words.Switch(0)); }

void MoveClock(Game&, const Words& words) {
  const std::optional<Date> date = Date::Parse(words[0]);
  // A date sets the clock to that time, while anything else is read as a span to move it by. At
  // 10:00, the date of 12:00 that day shifts it by two hours.
  Time::ShiftWallClock(date ? *date - Date::Now() : Node().WithText(words[0]).As<Duration>());
}

// PlayLaunch plays this step and `network` again in later launches, so they must not depend on the
// steps around them.
void SetZone(Game&, const Words& words) { Time::SetZone(Node().WithText(words[0]).As<Duration>()); }

void LoadScene(Game& game, const Words& words) {
  Scenes::Load(words[0]);
  game.WaitForScene(words[0]);
}

void Call(Game& game, const Words& words) {
  // Resolves the word from the root object as an action without arguments, and calls it at once.
  detail::BindAction(Node().WithText(words[0]), typeid(void), {&Object::Root()}).call({});
  game.RunFrames();
}

void SpawnTemplate(Game& game, const Words& words) {
  const Ref<Object> parent =
      words.Count() > 1 ? &detail::ResolveObject(Node().WithText(words[1]), {&Object::Root()}) : nullptr;
  Instantiate(words[0], parent);
  game.RunFrames();
}

void PrintTree(const Object& object, int depth) {
  const Rect rect = object.WorldRect();
  // The position is the rectangle's centre, not a corner.
  Print(Format("{}{} at {:.5g} {:.5g} size {:.5g} {:.5g}{}", std::string(2 * depth, ' '), object.Name(),
               rect.Center().x, rect.Center().y, rect.Size().x, rect.Size().y, object.IsActive() ? "" : " (inactive)"));
  // An inactive object is listed, but nothing below it.
  if (!object.IsActive()) return;
  for (const Ref<Object>& child : object.Children()) PrintTree(*child, depth + 1);
}

void Tree(Game&, const Words& words) {
  PrintTree(detail::ResolveObject(Node().WithText(words.Count() > 0 ? words[0] : "."), {&Object::Root()}), 0);
}

const Registered<Step> kSteps[] = {
    {"pref", SetPref},        {"key", PressKey}, {"type", Type},          {"focus", SetFocus},
    {"clock", MoveClock},     {"zone", SetZone}, {"scene", LoadScene},    {"call", Call},
    {"spawn", SpawnTemplate}, {"tree", Tree},    {"network", SetNetwork},
};

}  // namespace
}  // namespace dev
