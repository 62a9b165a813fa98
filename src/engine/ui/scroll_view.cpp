/*
 * Moves the content by drag, wheel and leftover speed, and keeps it between its limits. Pointer
 * calls set the grip or the velocity; the work after each frame then coasts, springs back, places
 * the thumb and raises onChange. Positions are reckoned in the viewport's space and written as
 * anchored positions through MoveTo. `seenPosition` and `seenTravel` hold the last frame's state,
 * from which drag speed and layout changes are told.
 */
#include "engine/ui/scroll_view.h"

#include "engine/content/schema.h"

namespace engine {
namespace {

constexpr float Vec2::*kAxes[] = {&Vec2::x, &Vec2::y};

// Rates of exponential decay, per second.
constexpr float kWheelRate = 16;
constexpr float kSpringRate = 12;
constexpr float kOvershootRate = 30;
constexpr float kSpeedSmoothing = 20;

constexpr float kRestSpeed = 12;
constexpr float kCatchSpeed = 400;
// Content approaches this distance but never reaches it: a pull of 300 moves it 300 * 300 / 900 =
// 100, a pull of 600 moves it 150.
constexpr float kLongestPull = 300;

// How far content follows a pull past its end.
float Resisted(float pull) { return pull * kLongestPull / (std::abs(pull) + 2 * kLongestPull); }

}  // namespace

ENGINE_COMPONENT(ScrollView);

void ScrollView::Describe(Schema<ScrollView>& schema) {
  schema.Field("content", &ScrollView::content)
      .Optional("horizontal", &ScrollView::horizontal)
      .Optional("vertical", &ScrollView::vertical)
      .Optional("elastic", &ScrollView::elastic)
      .Optional("inertia", &ScrollView::inertia)
      .Optional("wheelStep", &ScrollView::wheelStep)
      .Optional("thumb", &ScrollView::thumb)
      .Optional("onChange", &ScrollView::onChange)
      .Inherit<Control>();
}

// Starting from the current position keeps the first frame from taking it for a movement.
void ScrollView::OnEnable() { seenPosition = content->AnchoredPosition(); }

void ScrollView::OnDisable() {
  drag.reset();
  Stop();
}

void ScrollView::SetVelocity(Vec2 value) {
  velocity = value;
  wheeling = false;
}

// A viewport from 0 to 100 and content from 0 to 300 give positions from 100 - 300 = -200 to 0.
// Content from -30 to 30 fits and gives 70 and 30, the wrong way round; a pivot of 0.5 then sets
// both to 50.
Rect ScrollView::Limits() const {
  const Rect view = Viewport().LocalRect();
  const Rect own = Affine::From({}, 0, content->Scale()).Bounds(content->LocalRect());
  Rect limits{view.max - own.max, view.min - own.min};
  for (const Axis axis : kAxes) {
    // Content that fits rests where its pivot says.
    if (limits.min.*axis <= limits.max.*axis) continue;
    limits.min.*axis = limits.max.*axis = Lerp(limits.max.*axis, limits.min.*axis, content->Pivot().*axis);
  }
  return limits;
}

Vec2 ScrollView::NormalizedPosition() const {
  const Rect limits = Limits();
  const Vec2 travel = limits.Size(), gone = limits.max - content->LocalPosition();
  // Limits of -200 and 0 with the content at -50 give 50 / 200 = 0.25. Without travel there is
  // nothing to divide by, and the left or top end is reported.
  return {travel.x > 0 ? gone.x / travel.x : 0, travel.y > 0 ? gone.y / travel.y : 1};
}

void ScrollView::SetNormalized(Axis axis, float position) {
  if (!std::isfinite(position)) return;
  // Limits depend on sizes, so pending layout is settled before they are read.
  SettleTree(Owner());
  const Rect limits = Limits();
  MoveTo(axis, limits.max.*axis - limits.Size().*axis * Clamp01(position));
  velocity.*axis = 0;
}

void ScrollView::MoveTo(Axis axis, float position) {
  Vec2 anchored = content->AnchoredPosition();
  // `position` is local; the offset between local and anchored is taken off. With local 30 and
  // anchored 10, reaching 50 means anchoring at 30.
  anchored.*axis = position - (content->LocalPosition() - anchored).*axis;
  if (position != content->LocalPosition().*axis) content->SetAnchoredPosition(anchored);
}

bool ScrollView::Halt() {
  // Must be read before Stop, which clears both. Wheel movement never counts as a catch.
  const bool wasFast = !wheeling && velocity.Length() > kCatchSpeed;
  Stop();
  return wasFast;
}

bool ScrollView::TakesDrag(Vec2 travel) const {
  // The longer axis of the travel decides, and a tie counts as vertical. A view that does not
  // scroll that way leaves the drag to a control further up.
  return !drag && (std::abs(travel.x) > std::abs(travel.y) ? horizontal : vertical);
}

void ScrollView::BeginDrag(Vec2 point) { drag = {InViewport(point), content->LocalPosition()}; }

void ScrollView::Drag(Vec2 point) {
  if (!drag) return;
  const Rect limits = Limits();
  const Vec2 wanted = drag->content + InViewport(point) - drag->pointer;
  for (const Axis axis : kAxes) {
    const float inside = Clamp(wanted.*axis, limits.min.*axis, limits.max.*axis);
    if (Allows(axis)) MoveTo(axis, inside + (elastic ? Resisted(wanted.*axis - inside) : 0));
  }
}

bool ScrollView::TurnWheel(Vec2 notches) {
  const Vec2 turn = vertical ? Vec2{horizontal ? -notches.x : 0, -notches.y} : Vec2{notches.y - notches.x, 0};
  if (drag || (!vertical && !horizontal) || turn * Limits().Size() == Vec2{}) return false;
  // Speed decaying at rate r covers speed / r in all, so a notch of 160 starts at 160 * 16 = 2560
  // and travels about 160. Notches in a row add up, while speed left from a drag is dropped.
  velocity = (wheeling ? velocity : Vec2{}) + turn * wheelStep * kWheelRate;
  wheeling = true;
  return true;
}

void ScrollView::Coast(Axis axis, const Rect& limits, float seconds) {
  const auto inside = [&](float position) { return Clamp(position, limits.min.*axis, limits.max.*axis); };
  float position = content->LocalPosition().*axis;
  float& speed = velocity.*axis;
  const bool wasOutside = position != inside(position);
  if (speed == 0 && !wasOutside) return;

  // An inertia of 0.135 gives a rate of about 2. The clamp keeps the logarithm finite at 0 and the
  // rate above zero at 1, since it is divided by below.
  const float rate = wasOutside ? kOvershootRate : wheeling ? kWheelRate : -std::log(Clamp(inertia, 1e-30f, 0.99f));
  const float kept = std::exp(-rate * seconds);
  // The exact integral of the decaying speed, so the distance hardly depends on the frame rate.
  position += speed * (1 - kept) / rate;
  speed = std::abs(speed * kept) < kRestSpeed ? 0 : speed * kept;

  if (const float beyond = position - inside(position); beyond != 0) {
    // Wheel movement and inelastic views stop dead at the end. A spring within half a unit and
    // without speed snaps there too, as decay alone would never arrive.
    const bool springs = elastic && !wheeling && (std::abs(beyond) > 0.5f || speed != 0);
    position = inside(position) + (springs ? beyond * std::exp(-kSpringRate * seconds) : 0);
    if (!springs) speed = 0;
  }
  MoveTo(axis, position);
}

void ScrollView::OnAfterFrame() {
  const Rect limits = Limits();
  const float seconds = Time::RealDelta();
  // The exchange comes first so that the new travel is noted even during a drag.
  if (std::exchange(seenTravel, limits.Size()) != limits.Size() && !drag) {
    // Layout may have left the content past an end; putting that right is no scrolling.
    const Vec2 before = content->AnchoredPosition();
    for (const Axis axis : kAxes) {
      if (Allows(axis)) MoveTo(axis, Clamp(content->LocalPosition().*axis, limits.min.*axis, limits.max.*axis));
    }
    // Only the correction above is hidden from onChange; if something else had moved the content
    // as well, the event is still raised.
    if (before == seenPosition) seenPosition = content->AnchoredPosition();
  }

  if (!drag) {
    for (const Axis axis : kAxes) {
      if (Allows(axis)) {
        Coast(axis, limits, seconds);
      } else {
        velocity.*axis = 0;
      }
    }
  } else if (seconds > 0) {
    // At 60 frames a second the newest measurement weighs 20 / 60, a third. A finger held still
    // thus wears the speed down before it lifts.
    SetVelocity(Lerp(velocity, (content->AnchoredPosition() - seenPosition) / seconds, kSpeedSmoothing * seconds));
  }

  if (thumb) ShowThumb(limits);
  if (std::exchange(seenPosition, content->AnchoredPosition()) != content->AnchoredPosition()) {
    onChange.Raise(NormalizedPosition());
  }
}

void ScrollView::ShowThumb(const Rect& limits) {
  const Axis axis = horizontal ? &Vec2::x : &Vec2::y;
  const float travel = limits.Size().*axis, view = Viewport().Size().*axis;
  thumb->SetActive(travel > 1);
  if (travel <= 1) return;
  // A view of 100 with a travel of 300 gives 100 / 400 = 0.25; at position 0.5 the thumb spans
  // 0.375 to 0.625. Long content still leaves a tenth to see.
  const float share = std::max(view / (view + travel), 0.1f);
  Rect anchors = thumb->Anchors();
  anchors.min.*axis = Clamp01(NormalizedPosition().*axis) * (1 - share);
  anchors.max.*axis = anchors.min.*axis + share;
  thumb->SetAnchors(anchors);
}

}  // namespace engine
