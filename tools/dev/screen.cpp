/*
 * Finds objects on the screen by the words of a script step and feeds the input that taps, holds
 * or drags them. Targets turns a word into objects, by shown text if it is quoted and else by
 * path, and Aim asks it again and again until one can be tapped and has stopped moving. TapAt and
 * Drag feed touches as the mouse pointer and run frames after them, so that the game can react
 * before the next event. The table of steps makes all this available to scripts.
 */
#include "dev/screen.h"

#include "dev/command.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui.h"

namespace dev {
namespace {

using namespace engine;

constexpr double kPatience = 5;

// The names must lie on the object's path in this order, the last being its own. A reused popup's count is ignored.
bool HasPath(const Object& object, std::span<const std::string> names) {
  const std::string& name = object.Name();
  if (name != names.back() && !name.ends_with("]" + names.back())) return false;
  if (names.size() == 1) return true;
  // Ancestors may be skipped: "Shop/Buy" finds a Buy at any depth below a Shop. Trying each
  // ancestor in turn still finds the match when a nearer namesake has the wrong parents.
  for (Ref<Object> above = object.Parent(); above; above = above->Parent()) {
    if (HasPath(*above, names.first(names.size() - 1))) return true;
  }
  return false;
}

// Like a player, waits for the target to come into reach and to stand still.
Vec2 Aim(Game& game, const Words& words) {
  std::optional<Vec2> point, before;
  const auto settled = [&] {
    // Two looks in a row must give points less than a pixel apart. A look that finds nothing
    // empties `point`, so the comparison starts over.
    before = std::exchange(point, std::nullopt);
    for (const Ref<Object>& target : Targets(words, 0)) {
      if ((point = Ui::TapPoint(*target))) break;
    }
    return point && before && Distance(*point, *before) < 1;
  };
  // A target that never stands still is tapped where it was last seen; only one without a tap
  // point goes on to the errors.
  if (game.TryWaitUntil(settled, kPatience) || point) return *point;

  const auto targets = Targets(words, 0);
  if (targets.empty()) throw Error("it is not on the screen");
  const Ref<Object> cover = Ui::HitAt(targets.front()->WorldRect().Center()).object;
  throw Error("{} is out of reach{}", targets.front()->Path(), cover ? "; a tap there hits " + cover->Path() : "");
}

void Reveal(Game& game, const Words& words) {
  if (!game.TryWaitUntil([&] { return !Targets(words, 0).empty(); }, kPatience)) throw Error("there is no such object");
  const Ref<Object> target = Targets(words, 0).front();
  const Ref<ScrollView> view = target->GetInParents<ScrollView>();
  if (!view) throw Error("{} is in no scroll view", target->Path());

  // Halves the range of positions until the target is as near the middle as it gets.
  const auto centre = [&](float Vec2::*axis, void (ScrollView::*scroll)(float)) {
    const auto miss = [&] { return (target->WorldRect().Center() - view->Viewport().WorldRect().Center()).*axis; };
    // Content that fits the viewport, give or take a pixel, is left alone on this axis.
    if (view->Content().WorldRect().Size().*axis <= view->Viewport().WorldRect().Size().*axis + 1) return;
    // 14 halvings bring the range from 1 to below 0.0001. A target too near the content's edge to
    // be centred drives it towards 0 or 1.
    for (float low = 0, high = 1; high - low > 1e-4f;) {
      const float middle = (low + high) / 2;
      (*view.*scroll)(middle);
      (miss() > 0 ? low : high) = middle;
    }
  };
  // Motion left in the view could carry the content away again in the frames run below.
  view->Stop();
  centre(&Vec2::x, &ScrollView::SetHorizontalPosition);
  centre(&Vec2::y, &ScrollView::SetVerticalPosition);
  game.RunFrames(2);
}

void DragStep(Game& game, const Words& words) {
  const auto point = [&](int first) {
    // The scale turns the script's numbers into the screen pixels that Drag takes.
    return Vec2{words.Number(first), words.Number(first + 1)} * Canvas::UsualScale();
  };
  Drag(game, point(0), point(2), words.Count() > 4 ? words.Number(4) : 0.25);
}

// For what comes only by chance, such as a gem after a race.
void Dismiss(Game& game, const Words& words) {
  if (!Targets(words, 0).empty()) TapAt(game, Aim(game, words));
}

void PrintTexts(Game&, const Words&) {
  for (const Ui::ShownText& shown : Ui::VisibleTexts()) {
    // Line breaks are printed as \n, which keeps each text on one line and is the form that
    // SplitWords turns back.
    Print(Format("\"{}\"  {}", Replace(shown.text, "\n", "\\n"), shown.object->Path()));
  }
}

const Registered<Step> kSteps[] = {
    {"tap", [](Game& game, const Words& words) { TapAt(game, Aim(game, words)); }},
    {"hold", [](Game& game, const Words& words) { TapAt(game, Aim(game, words), words.Number(1)); }},
    {"dismiss", Dismiss},
    {"reveal", Reveal},
    {"drag", DragStep},
    {"texts", PrintTexts},
};

}  // namespace

std::vector<Ref<Object>> ObjectsShowing(const std::string& wanted) {
  std::vector<Ref<Object>> equal, containing;
  for (const Ui::ShownText& shown : Ui::VisibleTexts()) {
    if (Contains(shown.text, wanted)) (shown.text == wanted ? equal : containing).push_back(shown.object);
  }
  return equal.empty() ? containing : equal;
}

std::vector<Ref<Object>> Targets(const Words& words, int index) {
  std::vector<Ref<Object>> targets;
  if (words.IsQuoted(index)) {
    targets = ObjectsShowing(words[index]);
    // Reversed because callers take the first target as the frontmost.
    std::ranges::reverse(targets);
  } else {
    const std::vector<std::string> names = Split(words[index], '/');
    Object::Root().Walk(Include::Active, [&](Object& object) {
      if (HasPath(object, names)) targets.emplace_back(&object);
      return true;
    });
  }
  return targets;
}

void TapAt(Game& game, Vec2 point, double seconds) {
  Input::FeedTouchDown(Input::kMouse, point);
  // Without a frame here, press and release would reach the game together.
  game.RunFrames();
  game.Wait(seconds);
  Input::FeedTouchUp(Input::kMouse, point);
  Input::FeedMouseLeft();
  game.RunFrames(2);
}

void Drag(Game& game, Vec2 from, Vec2 to, double seconds) {
  Input::FeedTouchDown(Input::kMouse, from);
  game.RunFrames();
  // Even 0 seconds gives one move. At 60 frames per second, 0.25 s would give 15, the last of them
  // exactly at `to`.
  const int frames = std::max(1, RoundToInt(seconds * Time::kFramesPerSecond));
  for (int frame = 1; frame <= frames; ++frame) {
    Input::FeedTouchMove(Input::kMouse, Lerp(from, to, static_cast<float>(frame) / static_cast<float>(frames)));
    game.RunFrames();
  }
  Input::FeedTouchUp(Input::kMouse, to);
  Input::FeedMouseLeft();
  game.RunFrames(2);
}

}  // namespace dev
