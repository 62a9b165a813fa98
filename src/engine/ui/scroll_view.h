#pragma once

#include "engine/ui/widget.h"

namespace engine {

// Slides `content` within its parent, the viewport, on real time. Drags and the wheel are taken anywhere on this
// object, which may be larger than the viewport.
class ScrollView : public Control {
 public:
  static void Describe(Schema<ScrollView>& schema);

  Object& Content() const { return *content; }
  Object& Viewport() const { return *content->Parent(); }
  void SetHorizontal(bool allowed) { horizontal = allowed; }
  void SetVertical(bool allowed) { vertical = allowed; }

  // Of the content, in units a second.
  Vec2 Velocity() const { return velocity; }
  void SetVelocity(Vec2 value);
  void Stop() { SetVelocity({}); }
  bool IsDragged() const { return drag.has_value(); }

  // 0 shows the left end, 1 the right. Past an end it leaves that range.
  float HorizontalPosition() const { return NormalizedPosition().x; }
  void SetHorizontalPosition(float position) { SetNormalized(&Vec2::x, position); }
  // 1 shows the top, 0 the bottom.
  float VerticalPosition() const { return NormalizedPosition().y; }
  void SetVerticalPosition(float position) { SetNormalized(&Vec2::y, position); }
  Vec2 NormalizedPosition() const;

  bool Halt() override;
  bool TakesDrag(Vec2 travel) const override;
  void BeginDrag(Vec2 point) override;
  void Drag(Vec2 point) override;
  void EndDrag() override { drag.reset(); }
  bool TurnWheel(Vec2 notches) override;

  // Gives the normalised position after a frame in which the content was moved. Layout never raises it.
  Event<Vec2> onChange;

 private:
  using Axis = float Vec2::*;
  struct Grip {
    Vec2 pointer;
    Vec2 content;
  };

  void OnEnable() override;
  void OnDisable() override;
  void OnAfterFrame() override;

  bool Allows(Axis axis) const { return axis == &Vec2::x ? horizontal : vertical; }
  // The content's lowest and highest local positions.
  Rect Limits() const;
  Vec2 InViewport(Vec2 screenPoint) const { return Viewport().WorldTransform().Inverse().Point(screenPoint); }
  void SetNormalized(Axis axis, float position);
  void MoveTo(Axis axis, float position);
  void Coast(Axis axis, const Rect& limits, float seconds);
  void ShowThumb(const Rect& limits);

  Ref<Object> content;
  Ref<Object> thumb;
  bool horizontal = false;
  bool vertical = true;
  bool elastic = true;
  float inertia = 0.135f;  // the share of its speed that is left after a second
  float wheelStep = 160;

  Vec2 velocity;
  bool wheeling = false;
  std::optional<Grip> drag;
  Vec2 seenPosition;
  Vec2 seenTravel;
};

}  // namespace engine
