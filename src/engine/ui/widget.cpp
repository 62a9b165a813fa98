#include "engine/ui/widget.h"

#include "engine/content/schema.h"

namespace engine {
namespace {

// Layouts that feed each other's sizes in a circle never come to rest.
constexpr int kMostPasses = 12;

std::vector<Widget*> settling;
bool anyNew = false;

void SettleUntilStill(const std::vector<Widget*>& widgets) {
  bool changed = true;
  for (int pass = 0; changed && pass < kMostPasses; ++pass) {
    changed = false;
    // Children come after their parents, and most sizes travel upwards.
    for (auto widget = widgets.rbegin(); widget != widgets.rend(); ++widget) changed |= (*widget)->Settle();
  }
}

}  // namespace

void Widget::SettleAll() {
  anyNew = false;
  SettleUntilStill(settling);
}

void Widget::SettleIfAnyNew() {
  if (anyNew) SettleAll();
}

void Widget::SettleTree(Object& top) {
  std::vector<Widget*> widgets;
  for (const Ref<Widget>& widget : top.GetAllInTree<Widget>()) {
    if (widget->IsEnabled()) widgets.push_back(widget.OrNull());
  }
  SettleUntilStill(widgets);
}

void Widget::SettleEveryFrame(bool wanted) {
  if (wanted) {
    settling.push_back(this);
    anyNew = true;
  } else {
    std::erase(settling, this);
  }
}

void Control::Describe(Schema<Control>& schema) { schema.Optional("interactable", &Control::interactable); }

std::vector<Ref<Control>> ControlsAbove(Ref<Object> object) {
  std::vector<Ref<Control>> controls;
  // Asked every frame for what lies under the mouse: the widgets say what they are, with no cast.
  for (; object; object = object->Parent()) {
    for (const auto& component : object->AllComponents()) {
      Widget* widget = component->AsWidget();
      Control* control = widget ? widget->AsControl() : nullptr;
      if (control && control->IsRunning()) controls.emplace_back(control);
    }
  }
  return controls;
}

}  // namespace engine
