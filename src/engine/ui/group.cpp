#include "engine/ui/group.h"

#include "engine/content/schema.h"

namespace engine {

ENGINE_COMPONENT(Group);
ENGINE_COMPONENT(Mask);
ENGINE_COMPONENT(Sway);

void Group::Describe(Schema<Group>& schema) {
  schema.Optional("alpha", &Group::SetAlpha)
      .Optional("tint", &Group::SetTint)
      .Optional("interactable", &Group::interactable)
      .Optional("blocks", &Group::blocks);
}

void Group::Adjust(Appearance& appearance) const {
  appearance.tint = appearance.tint * tint;
  appearance.interactable &= interactable;
  appearance.blocks &= blocks;
}

void Sway::Describe(Schema<Sway>& schema) {
  schema.Optional("spin", &Sway::spin)
      .Optional("pulse", &Sway::pulse)
      .Optional("bob", &Sway::bob)
      .Optional("period", &Sway::period);
}

void Sway::Adjust(Appearance& appearance) const {
  const auto wave = static_cast<float>(std::sin(Time::Real() / period * 2 * std::numbers::pi));
  const auto degrees = static_cast<float>(std::fmod(Time::Real() * -spin, 360));
  const Affine& world = Owner().WorldTransform();
  const Affine local = Affine::From({0, bob * wave}, degrees, Vec2{1, 1} * (1 + pulse * wave));
  appearance.motion = appearance.motion * world * local * world.Inverse();
}

}  // namespace engine
