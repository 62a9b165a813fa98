#include "engine/ui/button.h"

#include "engine/content/schema.h"

namespace engine {
namespace {

constexpr float kSmallestTarget = 112;
constexpr float kSink = 8;
constexpr float kSwell = 8;
constexpr float kDarken = 0.1f;
constexpr float kDownSeconds = 0.06f;
constexpr float kUpSeconds = 0.12f;

std::vector<Button*> withKeys;

}  // namespace

ENGINE_COMPONENT(Button);

void Button::Describe(Schema<Button>& schema) {
  schema.Optional("onClick", &Button::onClick)
      .Optional("onPress", &Button::onPress)
      .Optional("onRelease", &Button::onRelease)
      .Inherit<Control>()
      .Optional("keys", &Button::keys)
      .Optional("hitPadding", &Button::hitPadding)
      .Optional("moves", &Button::moves)
      .Optional("greys", &Button::greys)
      .Optional("silent", &Button::silent)
      .Action("Click", &Button::Click);
}

std::span<Button* const> Button::WithKeys() { return withKeys; }

void Button::OnEnable() {
  if (!keys.empty()) withKeys.push_back(this);
}

void Button::OnDisable() {
  std::erase(withKeys, this);
  sunk = hovered = {};
}

void Button::SetOnClick(const Referent* owner, std::function<void()> handler) {
  onClick.Clear();
  onClick.Add(owner, std::move(handler));
}

void Button::Click() {
  if (!silent && !onClick.IsEmpty()) onClickSound.Raise();
  onClick.Raise();
}

Rect Button::HitArea() const {
  const Rect rect = Owner().LocalRect();
  const Vec2 lacking = (Vec2{kSmallestTarget, kSmallestTarget} - rect.Size()) / 2;
  return rect.Grown({std::max(hitPadding.x, lacking.x), std::max(hitPadding.y, lacking.y)});
}

void Button::Hover(bool over) {
  hovered.To(over ? 1 : 0, kUpSeconds);
  RepaintFor(kUpSeconds);
}

void Button::Press(Vec2) {
  if (holders++ > 0) return;
  sunk.To(1, kDownSeconds);
  RepaintFor(kDownSeconds);
  onPress.Raise();
}

void Button::Release(bool tapped) {
  if (--holders > 0) return;
  sunk.To(0, kUpSeconds);
  RepaintFor(kUpSeconds);
  onRelease.Raise();
  if (tapped) Click();
}

void Button::Adjust(Appearance& appearance) const {
  if (!IsInteractable()) {
    appearance.greyed |= greys;
    return;
  }
  const float depth = sunk.Value(), swell = hovered.Value();
  const Rect rect = Owner().LocalRect();
  if (!moves || (depth == 0 && swell == 0) || rect.IsEmpty()) return;

  // It swells about its centre, and is squashed onto its bottom edge.
  const float grow = 1 + swell * kSwell / std::max({rect.Size().x, rect.Size().y, kSmallestTarget});
  const float squash = 1 - depth * kSink / std::max(rect.Size().y, kSmallestTarget);
  const Vec2 centre = rect.Center() - Vec2{0, (1 - squash) * rect.Size().y / 2};
  const Affine local = Affine::From(centre, 0, {grow, grow * squash}) * Affine{.origin = -rect.Center()};
  const Affine& world = Owner().WorldTransform();
  appearance.motion = appearance.motion * world * local * world.Inverse();
  const float light = 1 - kDarken * Clamp01(depth);
  appearance.tint = appearance.tint * Color{light, light, light};
}

void Button::Glide::To(float value, float seconds) {
  from = Value();
  to = value;
  length = seconds;
  start = Time::Real();
}

float Button::Glide::Value() const {
  constexpr float kOvershoot = 2;
  const float left = 1 - Clamp01(static_cast<float>(Time::Real() - start) / length);
  return to + (from - to) * left * left * ((kOvershoot + 1) * left - kOvershoot);
}

}  // namespace engine
