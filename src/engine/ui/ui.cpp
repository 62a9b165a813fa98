#include "engine/ui/ui.h"

#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/render/painter.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

// Visits every running widget back to front, leaving out the branches that cannot show inside `region`.
class Walk {
 public:
  using Visit = std::function<void(Widget&, const Appearance&)>;

  Walk(const Rect& region, Visit visit) : region(region), visit(std::move(visit)), canvases(Canvas::Running()) {
    for (const Canvas* canvas : canvases) {
      if (canvas->IsRunning()) Descend(canvas->Owner(), HandedDownTo(canvas->Owner()));
    }
  }

 private:
  // A canvas inside another takes on everything but its masks.
  static Appearance HandedDownTo(const Object& object) {
    Appearance appearance;
    if (const Ref<Object> parent = object.Parent()) {
      appearance = HandedDownTo(*parent);
      for (const Ref<Widget>& widget : parent->GetAll<Widget>()) {
        if (widget->IsRunning()) widget->Adjust(appearance);
      }
    }
    appearance.clip = {{}, Screen::Size()};
    return appearance;
  }

  bool HasOwnCanvas(const Object& object) const {
    return std::ranges::any_of(canvases, [&](const Canvas* canvas) { return &canvas->Owner() == &object; });
  }

  static bool IsFarOutside(const Object& cell, const Rect& clip) {
    const Rect rect = cell.WorldRect();
    return !rect.IsEmpty() && !rect.Grown(rect.Size() / 2).Overlaps(clip);
  }

  void Descend(const Object& object, Appearance appearance) {
    appearance.hasCells = false;
    widgets.clear();
    for (const auto& component : object.AllComponents()) {
      Widget* widget = component->IsRunning() ? component->AsWidget() : nullptr;
      if (!widget) continue;
      widget->Adjust(appearance);
      widgets.push_back(widget);
    }
    if (appearance.clip.IsEmpty() || !appearance.clip.Overlaps(region) || object.Scale().x * object.Scale().y == 0) {
      return;
    }
    for (Widget* widget : widgets) visit(*widget, appearance);
    for (const auto& child : object.AllChildren()) {
      if (!child->IsLive() || HasOwnCanvas(*child)) continue;
      if (!appearance.hasCells || !IsFarOutside(*child, appearance.clip)) Descend(*child, appearance);
    }
  }

  Rect region;
  Visit visit;
  std::vector<Canvas*> canvases;
  std::vector<Widget*> widgets;
};

void WalkScreen(Walk::Visit visit) { Walk({{}, Screen::Size()}, std::move(visit)); }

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
      const auto* control = dynamic_cast<const Control*>(&widget);
      if (!control || !control->HitArea().Contains(local)) return;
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

}  // namespace

Ui::Hit Ui::HitAt(Vec2 point) {
  HitSearch search(point);
  // NOLINTNEXTLINE(bugprone-unused-raii): a walk is done by its constructor.
  Walk({point, point}, [&](Widget& widget, const Appearance& appearance) { search.Visit(widget, appearance); });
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

void Ui::Paint(Painter& painter) {
  Rect clip = painter.Clip();
  painter.PushClip(clip);
  // A hit walk leaves out only what its clip keeps away from the point, and clips only shrink down the tree.
  const std::optional<Vec2> mouse = Input::Mouse();
  std::optional<HitSearch> search;
  if (mouse) search.emplace(*mouse);
  WalkScreen([&](Widget& widget, const Appearance& appearance) {
    if (std::exchange(clip, appearance.clip) != appearance.clip) {
      painter.PopClip();
      painter.PushClip(clip);
    }
    Guarded([&] { widget.Paint(painter, appearance); });
    if (search && appearance.clip.Overlaps({search->point, search->point})) search->Visit(widget, appearance);
  });
  painter.PopClip();
  if (!search) return;
  shownHit = {.point = *mouse, .screen = Screen::Size(), .frame = Time::Frame(), .hit = search->Take()};
  shownHit.object = shownHit.hit.object.OrNull();
  shownHit.control = shownHit.hit.control.OrNull();
}

}  // namespace engine
