#include "engine/scene/motion.h"

#include "engine/content/schema.h"
#include "engine/scene/tween.h"

namespace engine {

ENGINE_COMPONENT(Motion);
ENGINE_COMPONENT(Entrance);

void Motion::Describe(Schema<Motion>& schema) {
  schema.Optional("spin", &Motion::spin)
      .Optional("sway", &Motion::sway)
      .Optional("bob", &Motion::bob)
      .Optional("pulse", &Motion::pulse)
      .Optional("period", &Motion::period)
      .Optional("phase", &Motion::phase)
      .Optional("gameTime", &Motion::gameTime);
}

void Motion::OnEnable() {
  start = gameTime ? Time::Game() : Time::Real();
  restPosition = Owner().AnchoredPosition();
  restScale = Owner().Scale();
  restRotation = Owner().LocalRotation();
}

void Motion::OnFrame() {
  const double elapsed = (gameTime ? Time::Game() : Time::Real()) - start;
  Pose(static_cast<float>(std::sin((elapsed / period + phase) * 2 * kPi)),
       static_cast<float>(std::fmod(elapsed * spin, 360)));
}

// Leaves alone what it does not animate, for a layout or other code may own that.
void Motion::Pose(float wave, float turn) {
  if (bob != Vec2{}) Owner().SetAnchoredPosition(restPosition + bob * wave);
  if (pulse != 0) Owner().SetScale(restScale * (1 + pulse * wave));
  if (spin != 0 || sway != 0) Owner().SetLocalRotation(restRotation + turn + sway * wave);
}

void Entrance::Describe(Schema<Entrance>& schema) {
  schema.Optional("scale", &Entrance::scale)
      .Optional("offset", &Entrance::offset)
      .Optional("delay", &Entrance::delay)
      .Optional("seconds", &Entrance::seconds)
      .Optional("ease", &Entrance::ease);
}

void Entrance::OnEnable() {
  restPosition = Owner().AnchoredPosition();
  restScale = Owner().Scale();
  posed.reset();
  arriving = StartRoutine(Arrive());
}

void Entrance::OnDisable() {
  arriving.Stop();
  Pose(1);
}

Routine Entrance::Arrive() {
  if (delay > 0) {
    Owner().SetScale(0);
    co_await RealSeconds(delay);
  }
  co_await Tween::Run(seconds, ease, [this](float progress) { Pose(progress); });
}

void Entrance::Pose(float progress) {
  Owner().SetScale(restScale * LerpUnclamped(scale, 1.0f, progress));
  if (offset == Vec2{}) return;
  // A layout places its children after they are enabled, and again when its content changes: where it puts the
  // object is where the object comes to rest.
  if (!posed || Owner().AnchoredPosition() != *posed) restPosition = Owner().AnchoredPosition();
  posed = restPosition + offset * (1 - progress);
  Owner().SetAnchoredPosition(*posed);
}

}  // namespace engine
