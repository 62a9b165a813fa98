/*
 * Turns each frame's raw input into presses, drags, hovers and releases on controls. Every touch
 * is begun, followed and ended in turn, with its state held under its id between frames; the
 * mouse, the focused field's typing and the keys come after. Held keys are let go before new ones
 * are taken, so a key whose button has become unusable can pass to another in the same frame.
 */
#include "engine/ui/pointers.h"

#include <set>

#include "engine/scene/runtime.h"
#include "engine/scene/scenes.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input_field.h"
#include "engine/ui/ui.h"

namespace engine {
namespace {

// In canvas units.
constexpr float kDragThreshold = 20;

bool IsUsable(const Control& control) { return control.IsRunning() && control.IsInteractable(); }

// Ui tries a few points of the button for one where a tap would land on it; a button covered or
// off the screen at all of them has none.
bool IsReachable(Button& button) {
  const std::optional<Vec2> point = Ui::TapPoint(button.Owner());
  return point && Ui::HitAt(*point).Answers();
}

// The frontmost button for `key` that a tap could press. A key that was already down takes only a button that is
// held rather than clicked, such as a pedal that has just appeared.
Ref<Button> ButtonFor(Key key) {
  Ref<Button> found;
  for (Button* button : Button::WithKeys()) {
    if (!button->HasKey(key) || !(Input::WentDown(key) || button->onClick.IsEmpty())) continue;
    if (IsReachable(*button) && (!found || Ui::IsInFront(button->Owner(), found->Owner()))) found = button;
  }
  return found;
}

}  // namespace

void Pointers::Update() {
  for (const Touch& touch : Input::Touches()) {
    if (touch.phase == Touch::Phase::Began) Begin(touch);
    const auto finger = fingers.find(touch.id);
    if (finger == fingers.end()) continue;
    Follow(finger->second, touch);
    // The finger leaves the map before End runs, so its entry is already gone when the control's
    // release code is called.
    if (touch.IsOver()) End(fingers.extract(finger).mapped(), touch);
  }
  UpdateMouse();
  if (const Ref<InputField> field = InputField::Focused(); field && IsUsable(*field)) field->ReadKeyboard();
  ReleaseKeys();
  if (Input::IsAnyKeyDown()) PressKeys();
}

void Pointers::Begin(const Touch& touch) {
  const Ui::Hit hit = Ui::HitAt(touch.position);
  if (Scenes::IsLoading() || !hit.interactable) return;
  Finger& finger = fingers[touch.id] = {.hit = hit.object};
  bool halted = false;
  // `|=` does not short-circuit, so each control above the hit is halted even after one has
  // returned true. A touch that catches a fast scroll view presses nothing, but its finger is kept
  // and may still drag.
  for (const Ref<Control>& control : ControlsAbove(hit.object)) halted |= control->Halt();
  if (halted || !hit.Answers()) return;
  finger.pressed = hit.control;
  finger.pressed->Press(touch.position);
}

void Pointers::Follow(Finger& finger, const Touch& touch) {
  const Vec2 travel = touch.position - touch.start;
  // Once set, this stays: a finger that went too far and came back no longer clicks. At a usual
  // scale of 1.5 the threshold is 20 * 1.5 = 30.
  finger.strayed |= travel.Length() > kDragThreshold * Canvas::UsualScale();
  if (finger.strayed && !finger.dragged) {
    for (const Ref<Control>& control : ControlsAbove(finger.hit)) {
      if (!control->IsInteractable() || !control->TakesDrag(travel)) continue;
      finger.dragged = control;
      // Starting from the position before this frame's movement lets the Drag call below cover
      // that movement too.
      control->BeginDrag(touch.position - touch.delta);
      break;
    }
  }
  // A drag takes the finger away from what it pressed. The exchange leaves null behind, so End
  // does not release the control a second time.
  if (finger.pressed && (finger.dragged || !IsUsable(*finger.pressed))) {
    std::exchange(finger.pressed, nullptr)->Release(false);
  }
  if (finger.dragged && IsUsable(*finger.dragged)) finger.dragged->Drag(touch.position);
}

void Pointers::End(Finger& finger, const Touch& touch) {
  if (finger.dragged) finger.dragged->EndDrag();
  if (!finger.pressed) return;
  const bool lifted = touch.phase == Touch::Phase::Ended && !finger.strayed && !Scenes::IsLoading();
  const Ui::Hit hit = Ui::HitAt(touch.position);
  finger.pressed->Release(lifted && hit.Answers() && hit.control == finger.pressed);
}

void Pointers::UpdateMouse() {
  const std::optional<Vec2> mouse = Input::Mouse();
  const bool moved = std::exchange(seenMouse, mouse) != mouse, turned = Input::Wheel() != Vec2{};
  // Without a window nobody sees a button slide under a resting mouse.
  if (!moved && !turned && Runtime::Options().display != Display::Window) return;

  // What slid under a resting mouse was found on the way as the last frame was painted.
  const Ui::Hit hit = !mouse ? Ui::Hit{} : moved ? Ui::HitAt(*mouse) : Ui::HitAsShown(*mouse);
  const Ref<Control> over = hit.Answers() ? hit.control : nullptr;
  if (over != hovered) {
    if (hovered) hovered->Hover(false);
    if (over) over->Hover(true);
    hovered = over;
  }
  if (!turned || !hit.interactable) return;
  for (const Ref<Control>& control : ControlsAbove(hit.object)) {
    // The nearest control is asked first. A scroll view with nothing to scroll refuses, and the
    // turn goes on to the one around it.
    if (control->IsInteractable() && control->TurnWheel(Input::Wheel())) break;
  }
}

void Pointers::ReleaseKeys() {
  for (auto held = heldKeys.begin(); held != heldKeys.end();) {
    const auto [key, button] = *held;
    if (button && Input::IsDown(key) && IsUsable(*button)) {
      ++held;
      continue;
    }
    // `button` is a copy, so it outlives the erased entry and can still be released.
    held = heldKeys.erase(held);
    if (button) button->Release(Runtime::HasFocus() && !Scenes::IsLoading() && IsReachable(*button));
  }
}

void Pointers::PressKeys() {
  std::set<Key> keys;
  for (const Button* button : Button::WithKeys()) keys.insert(button->Keys().begin(), button->Keys().end());
  for (const Key key : keys) {
    // While a field has focus, letters belong to it; only Enter and Escape still reach buttons.
    const bool typing = InputField::Focused() && key != Key::Enter && key != Key::Escape;
    if (!Input::IsDown(key) || heldKeys.contains(key) || typing || Scenes::IsLoading()) continue;
    if (const Ref<Button> button = ButtonFor(key)) {
      heldKeys[key] = button;
      button->Press(button->Owner().Position());
    }
  }
}

}  // namespace engine
