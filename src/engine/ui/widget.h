#pragma once

#include <utility>

#include "engine/core/color.h"
#include "engine/scene/component.h"

namespace engine {

class Control;
class Painter;

// What an object under a canvas hands down to its own widgets and to everything below it.
struct Appearance {
  Color tint;
  Affine motion;  // in screen pixels; it moves what is drawn, never what is hit
  Rect clip;
  bool greyed = false;
  bool interactable = true;
  bool blocks = true;
  // The children are cells: little of them lies outside their own rectangles. Not handed further down.
  bool hasCells = false;

  bool operator==(const Appearance&) const = default;
};

// A component that a canvas draws, hit-tests or lays out.
class Widget : public Component {
 public:
  Widget* AsWidget() final { return this; }
  virtual void Adjust(Appearance&) const {}
  virtual void Paint(Painter&, const Appearance&) const {}
  // Whether a pointer inside the object's rectangle stops here.
  virtual bool Blocks() const { return false; }
  // Where it takes a pointer, in the object's own units: the rectangle, or more for a control.
  virtual Rect HitArea() const { return Owner().LocalRect(); }
  virtual const Control* AsControl() const { return nullptr; }
  Control* AsControl() { return const_cast<Control*>(std::as_const(*this).AsControl()); }
  // Brings the sizes and places that it looks after up to date. True when it had anything to do.
  virtual bool Settle() { return false; }

  // Settles every running widget that asked for it. The frame loop does this before drawing.
  static void SettleAll();
  static void SettleIfAnyNew();
  // Settles the enabled widgets at and below `top`, even before they run.
  static void SettleTree(Object& top);

 protected:
  // For OnEnable and OnDisable.
  void SettleEveryFrame(bool wanted);
  // Sets a field that the paint shows, and raises the change mark if that changes it.
  template <class Value>
  void Change(Value& field, const Value& value) {
    if (field == value) return;
    field = value;
    MarkOwnerChanged();
  }
  // Keeps the change mark raised for each frame painted in the next `seconds` of real time, and the first after them:
  // for what moves on its own, like a glide.
  void RepaintFor(double seconds);
  Vec2 ToLocal(Vec2 screenPoint) const { return Owner().WorldTransform().Inverse().Point(screenPoint); }
};

// A widget that answers to pointers that hit its object or one below it. Points are screen pixels.
class Control : public Widget {
 public:
  static void Describe(Schema<Control>& schema);

  bool IsInteractable() const { return interactable; }
  void SetInteractable(bool value) { Change(interactable, value); }

  bool Blocks() const override { return true; }
  const Control* AsControl() const final { return this; }

  virtual void Hover(bool /*over*/) {}
  virtual void Press(Vec2 /*point*/) {}
  // Follows every Press. `tapped`: the pointer was lifted over the control, and had not been dragged.
  virtual void Release(bool /*tapped*/) {}
  // Stops whatever glides. True if that was what the press was for.
  virtual bool Halt() { return false; }

  // A drag goes to the nearest control above the pressed object that takes its direction.
  virtual bool TakesDrag(Vec2 /*travel*/) const { return false; }
  virtual void BeginDrag(Vec2 /*point*/) {}
  virtual void Drag(Vec2 /*point*/) {}
  virtual void EndDrag() {}
  // False leaves the turn to a control further up.
  virtual bool TurnWheel(Vec2 /*notches*/) { return false; }

 private:
  bool interactable = true;
};

// The running controls of `object` and its ancestors, nearest first.
std::vector<Ref<Control>> ControlsAbove(Ref<Object> object);

}  // namespace engine
