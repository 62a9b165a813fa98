#pragma once

#include "engine/ui/widget.h"

namespace engine {

// All canvases together, as the player sees them. Points are screen pixels. Only Paint needs a display.
class Ui {
 public:
  struct Hit {
    // The frontmost object that stops a pointer; empty over the bare world.
    Ref<Object> object;
    // The nearest control at or above that object.
    Ref<Control> control;
    // False inside a group that is not interactable.
    bool interactable = false;

    bool Answers() const { return control && interactable && control->IsInteractable(); }
  };
  struct ShownText {
    std::string text;  // without markup
    Ref<Object> object;
    Vec2 point;  // the middle of its visible part
  };

  static Hit HitAt(Vec2 point);
  // The same, as the last frame painted showed it, where that was this frame's or the one before: for a resting mouse.
  static Hit HitAsShown(Vec2 point);
  // A point at which a tap reaches `object`, or the control that it is part of. None while it is hidden or covered.
  static std::optional<Vec2> TapPoint(Object& object);
  // The texts on the screen, back to front. Those behind a popup count: TapPoint tells them apart.
  static std::vector<ShownText> VisibleTexts();
  // Whether `a` is drawn over `b`.
  static bool IsInFront(const Object& a, const Object& b);

  static void Paint(Painter& painter);
  // Whether the interface would paint just as in the last frame, given that no change mark was raised since: the
  // mouse where it was, nothing painted afresh for a while, no field with a caret. If so, what the last frame's paint
  // found under the mouse holds for this one too.
  static bool IsStill();
};

}  // namespace engine
