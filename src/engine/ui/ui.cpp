#include "engine/ui/ui.h"

#include <unordered_map>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/render/font.h"
#include "engine/render/painter.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

// A canvas inside another takes on everything but its masks.
Appearance HandedDownTo(const Object& object) {
  Appearance appearance;
  if (const Ref<Object> parent = object.Parent()) {
    appearance = HandedDownTo(*parent);
    for (const auto& component : parent->AllComponents()) {
      Widget* widget = component->IsRunning() ? component->AsWidget() : nullptr;
      if (widget) widget->Adjust(appearance);
    }
  }
  appearance.clip = {{}, Screen::Size()};
  return appearance;
}

bool IsFarOutside(const Object& cell, const Rect& clip) {
  const Rect rect = cell.WorldRect();
  return !rect.IsEmpty() && !rect.Grown(rect.Size() / 2).Overlaps(clip);
}

// Visits every running widget back to front, leaving out the branches that cannot show inside `region`. `Visitor`
// has Visit(Widget&, const Appearance&), and may have Branch(Object&, const Appearance&) return true where it has seen
// to a branch itself, and Visited(Object&, const Appearance&) for one that it has not.
template <class Visitor>
class Walk {
 public:
  Walk(const Rect& region, Visitor& visitor) : region(region), visitor(visitor), canvases(Canvas::Running()) {
    for (const Canvas* canvas : canvases) {
      if (canvas->IsRunning()) Descend(canvas->Owner(), HandedDownTo(canvas->Owner()));
    }
  }

 private:
  bool HasOwnCanvas(const Object& object) const {
    return std::ranges::any_of(canvases, [&](const Canvas* canvas) { return &canvas->Owner() == &object; });
  }

  void Descend(Object& object, Appearance appearance) {
    if constexpr (requires { visitor.Branch(object, appearance); }) {
      if (visitor.Branch(object, appearance)) return;
    }
    const Appearance handed = appearance;
    appearance.hasCells = false;
    widgets.clear();
    for (const auto& component : object.AllComponents()) {
      Widget* widget = component->IsRunning() ? component->AsWidget() : nullptr;
      if (!widget) continue;
      widget->Adjust(appearance);
      widgets.push_back(widget);
    }
    if (!appearance.clip.IsEmpty() && appearance.clip.Overlaps(region) && object.Scale().x * object.Scale().y != 0) {
      for (Widget* widget : widgets) visitor.Visit(*widget, appearance);
      for (const auto& child : object.AllChildren()) {
        if (!child->IsLive() || HasOwnCanvas(*child)) continue;
        if (!appearance.hasCells || !IsFarOutside(*child, appearance.clip)) Descend(*child, appearance);
      }
    }
    if constexpr (requires { visitor.Visited(object, handed); }) visitor.Visited(object, handed);
  }

  Rect region;
  Visitor& visitor;
  std::vector<Canvas*> canvases;
  std::vector<Widget*> widgets;
};

template <class Function>
struct EachWidget {
  Function visit;
  void Visit(Widget& widget, const Appearance& appearance) { visit(widget, appearance); }
};

template <class Function>
void WalkRegion(const Rect& region, Function visit) {
  EachWidget<Function> visitor{std::move(visit)};
  // NOLINTNEXTLINE(bugprone-unused-raii): a walk is done by its constructor.
  Walk<EachWidget<Function>>(region, visitor);
}

template <class Function>
void WalkScreen(Function visit) {
  WalkRegion({{}, Screen::Size()}, std::move(visit));
}

Ref<Control> NearestControl(const Ref<Object>& object) {
  const std::vector<Ref<Control>> controls = ControlsAbove(object);
  return controls.empty() ? nullptr : controls.front();
}

// Finds what a pointer at `point` hits, one widget at a time, back to front.
class HitSearch {
 public:
  explicit HitSearch(Vec2 point) : point(point) {}

  void Visit(Widget& widget, const Appearance& appearance) {
    if (!appearance.blocks || !widget.Blocks()) return;
    Object& object = widget.Owner();
    const Vec2 local = object.WorldTransform().Inverse().Point(point);
    const bool inside = object.LocalRect().Contains(local);
    if (!inside) {
      if (!widget.AsControl() || !widget.HitArea().Contains(local)) return;
      // Padding never takes a tap from the face of a neighbouring button.
      const Ref<Button> neighbour = exact ? NearestControl(hit.object).As<Button>() : nullptr;
      if (neighbour && !object.IsWithin(neighbour->Owner())) return;
    }
    hit = {.object = &object, .interactable = appearance.interactable};
    exact = inside;
  }

  Ui::Hit Take() {
    hit.control = NearestControl(hit.object);
    return hit;
  }

  const Vec2 point;

 private:
  Ui::Hit hit;
  bool exact = false;
};

// What the last painted frame showed under a resting mouse, found on the paint's walk. A walk of its own for each
// frame cost as much as a fifth of an idle menu's own time.
struct ShownHit {
  Vec2 point;
  Vec2 screen;
  int64_t frame = -1;
  Ui::Hit hit;
  // What the hit held when it was found: one that has gone since is no longer shown.
  const Object* object = nullptr;
  const Control* control = nullptr;
};
ShownHit shownHit;

// The last frame painted, with the mouse then.
struct LastPaint {
  int64_t frame = -1;
  std::optional<Vec2> mouse;
  Vec2 screen;
};
LastPaint lastPaint;

// A widget as the paint visited it.
struct Seen {
  Widget* widget = nullptr;
  Appearance appearance;
  uint32_t shapesEnd = 0;  // its shapes end here, and begin where the visit before it ended
  Rect reach;              // around where it may stop a pointer, in pixels; empty where it stops none
};
// A place in a take: so many visits, and the shapes that they painted.
struct Mark {
  uint32_t visits = 0, shapes = 0;
};
// One frame's paint.
struct Take {
  Painter::Tape tape;
  std::vector<Seen> visits;
  int64_t number = -1;
  // Up to here, it holds just what the take before it holds.
  Mark agreed;
};
// What a branch painted, as a stretch of the tape of the frame numbered `take`, and what it depended on.
struct Kept {
  int64_t take = -1;
  uint32_t visits = 0, visitsEnd = 0, shapes = 0;
  Appearance handed;
  Affine world;
  Vec2 size;
  int edition = 0;
};
// An object painted afresh until then, whatever its change mark.
struct Repainting {
  Ref<Object> object;
  double until = 0;
};

Take takes[2];
int64_t taken = 0;
// Shapes painted afresh on their way to where the take is written.
Painter::Tape moving;
std::unordered_map<const Object*, Kept> branches;
std::vector<Repainting> repainting;

// The interface's paint. Each branch keeps what it was handed down, and the stretch of the last frame's tape that holds
// its widgets' visits and the shapes that they painted. While nothing in it has changed (its objects' change marks),
// nor what it is handed, its place, its size or the glyph page, it is painted again from that tape: neither walked,
// adjusted, laid out nor painted afresh. A changed one is painted afresh, and each branch below it is asked the same.
class Painting {
 public:
  static void Paint(Painter& painter) {
    const double now = Time::Real();
    for (size_t i = 0; i < repainting.size();) {
      if (repainting[i].object) repainting[i].object->MarkChanged();
      if (!repainting[i].object || now >= repainting[i].until) {
        repainting[i] = repainting.back();
        repainting.pop_back();
      } else {
        ++i;
      }
    }
    if (const Ref<InputField> field = InputField::Focused()) field->MarkOwnerChanged();

    const std::optional<Vec2> mouse = Input::Mouse();
    lastPaint = {.frame = Time::Frame(), .mouse = mouse, .screen = Screen::Size()};
    std::optional<HitSearch> search;
    if (mouse) search.emplace(*mouse);
    if (painter.IsChecked()) {
      // Painted afresh apart, and compared with what the kept tapes paint. The painter compares the batches that it
      // keeps with those built afresh.
      Painter::Tape fresh;
      // Never finished, it hands nothing over.
      Painter afresh;
      afresh.SetDry(true);
      afresh.Begin(nullptr, painter.Size(), {});
      const int edition = Font::PageEdition();
      afresh.Record(&fresh);
      std::optional<HitSearch> none;
      Painting(afresh, none, false).Run();
      Painting(painter, search, true).Run();
      // Letters' page full and cleared in the frame: those painted before lie elsewhere on it now, and every branch
      // was painted afresh both ways.
      if (Font::PageEdition() == edition) Compare(fresh);
    } else {
      Painting(painter, search, true).Run();
    }
    painter.Record(nullptr);
    if (!search) return;
    shownHit = {.point = *mouse, .screen = Screen::Size(), .frame = Time::Frame(), .hit = search->Take()};
    shownHit.object = shownHit.hit.object.OrNull();
    shownHit.control = shownHit.hit.control.OrNull();
  }

  static void RepaintFor(Object& object, double seconds) {
    object.MarkChanged();
    repainting.push_back({&object, Time::Real() + seconds});
  }

  Painting(Painter& painter, std::optional<HitSearch>& search, bool keeps)
      : painter(painter), search(search), keeps(keeps), clip(painter.Clip()) {}

  void Run() {
    painter.PushClip(clip);
    if (keeps) {
      ++taken;
      Take& now = Now();
      // This take still holds the frame before last, which agreed with the last frame up to a place: a menu that
      // stands still paints the same there again, and that is not written twice.
      held = now.number + 1 == Last().number ? Last().agreed : Mark{};
      holding = agreeing = true;
      now.tape.Truncate(held.shapes);
      now.visits.resize(held.visits);
      now.number = taken;
      painter.Record(&now.tape);
    }
    // NOLINTNEXTLINE(bugprone-unused-raii): a walk is done by its constructor.
    Walk<Painting>({{}, Screen::Size()}, *this);
    if (keeps) {
      Release();
      Disagree(At());
    }
    painter.PopClip();
    if (keeps && taken % kFramesPerSweep == 0) {
      std::erase_if(branches, [](const auto& entry) { return entry.second.take < taken - 1; });
    }
  }

  // A branch that stands still is painted from the last frame's tape.
  bool Branch(Object& object, const Appearance& appearance) {
    if (!keeps) return false;
    if (!Replayed(object, appearance)) {
      const Mark at = At();
      starts.push_back({at.visits, at.shapes, Font::PageEdition()});
      return false;
    }
    return true;
  }

  void Visit(Widget& widget, const Appearance& appearance) {
    ClipTo(appearance.clip);
    Take& now = Now();
    const size_t first = now.tape.shapes.size();
    const Mark at = At();
    Guarded([&] { widget.Paint(painter, appearance); });
    Searched(widget, appearance);
    if (!keeps) return;
    const auto painted = static_cast<uint32_t>(now.tape.shapes.size() - first);
    const Seen seen{&widget, appearance, at.shapes + painted, Reach(widget, appearance)};
    // Painted afresh just as the last frame had it, like what lies above a change, it agrees; where the take still
    // holds it, it is passed over.
    const bool alike = agreeing && AsLast(at, seen, first);
    if (!alike) Disagree(at);
    if (alike && holding && at.visits < held.visits && seen.shapesEnd <= held.shapes) {
      now.tape.Truncate(first);
      passed = {at.visits + 1, seen.shapesEnd};
      return;
    }
    if (holding) {
      moving.Clear();
      moving.Append(now.tape, first, first + painted);
      Release();
      now.tape.Append(moving, 0, painted);
    }
    now.visits.push_back(seen);
  }

  // A branch painted afresh: its stretch of this frame's tape is kept for the next.
  void Visited(Object& object, const Appearance& handed) {
    if (!keeps) return;
    const Start start = starts.back();
    starts.pop_back();
    branches[&object] = {.take = taken,
                         .visits = start.visits,
                         .visitsEnd = At().visits,
                         .shapes = start.shapes,
                         .handed = handed,
                         .world = object.WorldTransform(),
                         .size = object.Size(),
                         .edition = start.edition};
    object.ClearChanged();
  }

 private:
  static constexpr int64_t kFramesPerSweep = 600;

  // Where a branch painted afresh began.
  struct Start {
    uint32_t visits = 0, shapes = 0;
    int edition = 0;
  };

  bool Replayed(Object& object, const Appearance& appearance) {
    const auto found = branches.find(&object);
    if (found == branches.end() || object.HasChanged()) return false;
    Kept& branch = found->second;
    const Take& last = Last();
    if (branch.take != last.number || !(branch.handed == appearance) || branch.world != object.WorldTransform() ||
        branch.size != object.Size() || branch.edition != Font::PageEdition()) {
      return false;
    }
    Take& now = Now();
    const Mark at = At();
    const auto visits = at.visits;
    const auto shapes = at.shapes;
    const uint32_t shapesEnd =
        branch.visitsEnd > branch.visits ? last.visits[branch.visitsEnd - 1].shapesEnd : branch.shapes;
    // Painted again in the same place, it agrees with the last frame; where this take holds it there already, it is
    // not written again.
    const bool inPlace = visits == branch.visits && shapes == branch.shapes;
    const bool written = holding && inPlace && branch.visitsEnd <= held.visits && shapesEnd <= held.shapes;
    if (!inPlace) Disagree(at);
    if (!written) Release();
    // Each shape painted again is written once on this frame's tape, in order.
    const int64_t moved = int64_t{shapes} - branch.shapes;
    uint32_t shape = branch.shapes;
    for (uint32_t i = branch.visits; i < branch.visitsEnd;) {
      // The visits in a row under one clip are painted again together.
      const Rect& clip = last.visits[i].appearance.clip;
      uint32_t end = i + 1;
      while (end < branch.visitsEnd && last.visits[end].appearance.clip == clip) ++end;
      ClipTo(clip);
      const uint32_t runEnd = last.visits[end - 1].shapesEnd;
      Guarded([&] { painter.Replay(last.tape, shape, runEnd, written); });
      shape = runEnd;
      for (; i < end; ++i) {
        const Seen& visited = last.visits[i];
        if (search && visited.reach.Contains(search->point)) Searched(*visited.widget, visited.appearance);
        if (written) continue;
        now.visits.push_back(visited);
        now.visits.back().shapesEnd = static_cast<uint32_t>(visited.shapesEnd + moved);
      }
    }
    if (written) passed = {branch.visitsEnd, shapesEnd};
    branch.take = now.number;
    branch.visits = visits;
    branch.visitsEnd = At().visits;
    branch.shapes = shapes;
    return true;
  }

  // Whether the last frame's take holds `seen` at `at`, with the shapes painted for it from `first` on.
  static bool AsLast(const Mark& at, const Seen& seen, size_t first) {
    const Take& last = Last();
    if (at.visits >= last.visits.size() || seen.shapesEnd > last.tape.shapes.size()) return false;
    const Seen& was = last.visits[at.visits];
    if (was.widget != seen.widget || !(was.appearance == seen.appearance) || was.shapesEnd != seen.shapesEnd ||
        was.reach != seen.reach) {
      return false;
    }
    for (uint32_t i = 0; at.shapes + i < seen.shapesEnd; ++i) {
      if (!Now().tape.Same(first + i, last.tape, at.shapes + i)) return false;
    }
    return true;
  }

  // Where this frame has got to in its take.
  Mark At() const {
    if (holding) return passed;
    const Take& now = Now();
    return {static_cast<uint32_t>(now.visits.size()), static_cast<uint32_t>(now.tape.shapes.size())};
  }

  // From here on, this frame writes its take: what it still held of the frame before last is dropped.
  void Release() {
    if (!std::exchange(holding, false)) return;
    Take& now = Now();
    now.tape.Truncate(passed.shapes);
    now.visits.resize(passed.visits);
  }

  // The take holds what the last frame's does up to `at`, and otherwise from there.
  void Disagree(const Mark& at) {
    if (std::exchange(agreeing, false)) Now().agreed = at;
  }

  static Take& Now() { return takes[taken % 2]; }
  static const Take& Last() { return takes[(taken + 1) % 2]; }

  // A pointer that HitSearch could stop here lies inside this, a pixel to spare for rounding.
  static Rect Reach(const Widget& widget, const Appearance& appearance) {
    if (!appearance.blocks || !widget.Blocks()) return {};
    const Rect local = widget.Owner().LocalRect();
    const Rect area = widget.HitArea();
    const Rect both = local.Including(area.min).Including(area.max);
    return widget.Owner().WorldTransform().Bounds(both).Intersection(appearance.clip).Grown({1, 1});
  }

  void ClipTo(const Rect& wanted) {
    if (std::exchange(clip, wanted) == wanted) return;
    painter.PopClip();
    painter.PushClip(clip);
  }

  void Searched(Widget& widget, const Appearance& appearance) {
    if (search && appearance.clip.Overlaps({search->point, search->point})) search->Visit(widget, appearance);
  }

  static void Compare(const Painter::Tape& fresh) {
    const Take& now = Now();
    size_t same = 0;
    const size_t shapes = std::min(fresh.shapes.size(), now.tape.shapes.size());
    while (same < shapes && fresh.Same(same, now.tape, same)) ++same;
    if (same == fresh.shapes.size() && same == now.tape.shapes.size()) return;
    const auto visit = std::ranges::find_if(now.visits, [&](const Seen& visited) { return visited.shapesEnd > same; });
    Log::Error(
        "the interface painted from its kept tapes differs from it painted afresh, from shape {} of {} ({} afresh), "
        "in {}",
        same, now.tape.shapes.size(), fresh.shapes.size(),
        visit == now.visits.end() ? std::string("the end") : visit->widget->Owner().Path());
  }

  Painter& painter;
  std::optional<HitSearch>& search;
  const bool keeps;
  Rect clip;
  std::vector<Start> starts;
  // While holding, the take holds from the frame before last what this frame paints, as far as `held`, and this
  // frame has got as far as `passed` in it. While agreeing, all that it painted is as the last frame painted it.
  bool holding = false, agreeing = false;
  Mark held, passed;
};

}  // namespace

void Widget::RepaintFor(double seconds) { Painting::RepaintFor(Owner(), seconds); }

bool Ui::IsStill() {
  const int64_t frame = Time::Frame();
  if (lastPaint.frame + 1 != frame || Input::Mouse() != lastPaint.mouse || Screen::Size() != lastPaint.screen ||
      !repainting.empty() || InputField::Focused()) {
    return false;
  }
  lastPaint.frame = frame;
  if (shownHit.frame + 1 == frame) shownHit.frame = frame;
  return true;
}

Ui::Hit Ui::HitAt(Vec2 point) {
  HitSearch search(point);
  WalkRegion({point, point}, [&](Widget& widget, const Appearance& appearance) { search.Visit(widget, appearance); });
  return search.Take();
}

Ui::Hit Ui::HitAsShown(Vec2 point) {
  const Ui::Hit& hit = shownHit.hit;
  const bool fresh = shownHit.frame + 1 >= Time::Frame() && shownHit.point == point &&
                     shownHit.screen == Screen::Size() && hit.object.OrNull() == shownHit.object &&
                     hit.control.OrNull() == shownHit.control && (!hit.object || hit.object->IsLive()) &&
                     (!hit.control || hit.control->IsRunning());
  return fresh ? hit : HitAt(point);
}

std::optional<Vec2> Ui::TapPoint(Object& object) {
  if (!object.IsLive()) return std::nullopt;
  const Ref<Control> control = NearestControl(&object);
  const Rect rect = object.WorldRect().Intersection({{}, Screen::Size()});
  // Something may lie over its middle, as a popup does over its backdrop.
  for (const Vec2 share : {Vec2{0.5f, 0.5f}, {0.5f, 0.1f}, {0.5f, 0.9f}, {0.05f, 0.5f}, {0.95f, 0.5f}}) {
    const Vec2 point = rect.min + rect.Size() * share;
    const Hit hit = HitAt(point);
    if (!hit.object || !object.WorldRect().Contains(point)) continue;
    if (control && hit.control == control) return point;
    // A holder is tapped through what it holds.
    if (!object.Get<Control>() && hit.object->IsWithin(object)) return point;
  }
  return std::nullopt;
}

std::vector<Ui::ShownText> Ui::VisibleTexts() {
  std::vector<ShownText> shown;
  WalkScreen([&](Widget& widget, const Appearance& appearance) {
    const auto* text = dynamic_cast<const Text*>(&widget);
    if (!text || text->GetText().empty() || text->GetColor().a * appearance.tint.a <= 0) return;
    const Rect rect = widget.Owner().WorldRect();
    if (!rect.Overlaps(appearance.clip)) return;
    shown.push_back({text->PlainText(), &widget.Owner(), rect.Intersection(appearance.clip).Center()});
  });
  return shown;
}

bool Ui::IsInFront(const Object& a, const Object& b) {
  const Object* last = nullptr;
  WalkScreen([&](Widget& widget, const Appearance&) {
    if (&widget.Owner() == &a || &widget.Owner() == &b) last = &widget.Owner();
  });
  return last == &a;
}

void Ui::Paint(Painter& painter) { Painting::Paint(painter); }

}  // namespace engine
