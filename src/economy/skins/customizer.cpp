/*
 * Changes the sprites of a car's body and wheel parts, for interface images and world renderers
 * alike. The parts sit in two lists, which AutoSetup fills on load where they are empty.
 * ChangePaint and ChangeWheels look a sprite up in Customization and hand it to every part of one
 * list.
 */
#include "economy/skins/customizer.h"

#include "economy/skins/customization.h"
#include "engine/content/schema.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"

namespace {

// A name may match anywhere in the object's name, so "Wheel_1" also takes "Wheel_10". Inactive
// objects count too.
template <class Part>
void FillIfEmpty(std::vector<engine::Ref<Part>>& parts, engine::Object& root,
                 std::initializer_list<std::string_view> names) {
  if (!parts.empty()) return;
  for (const engine::Ref<Part>& part : root.GetAllInTree<Part>(engine::Include::Inactive)) {
    for (const std::string_view name : names) {
      if (engine::Contains(part->Owner().Name(), name)) parts.push_back(part);
    }
  }
}

template <class Part>
void Show(const std::vector<engine::Ref<Part>>& parts, const engine::Ref<engine::Sprite>& sprite) {
  for (const engine::Ref<Part>& part : parts) part->SetSprite(sprite);
}

}  // namespace

template <class Part>
void SkinPainter<Part>::Describe(engine::Schema<SkinPainter>& schema) {
  schema.Optional("bodies", &SkinPainter::bodies).Optional("wheels", &SkinPainter::wheels);
}

template <class Part>
void SkinPainter<Part>::Initialize(int car, int paint, int wheel) {
  ChangePaint(car, paint);
  ChangeWheels(wheel);
}

template <class Part>
void SkinPainter<Part>::ChangePaint(int car, int paint) {
  // Kept even when no sprite is found; UpgradeCar::StartGame reads the paint and wheel back for
  // the run.
  carIndex = car;
  paintIndex = paint;
  if (const auto sprite = Customization::GetPaint(car, paint)) Show(bodies, sprite);
}

template <class Part>
void SkinPainter<Part>::ChangeWheels(int wheel) {
  wheelIndex = wheel;
  Show(wheels, Customization::GetWheel(wheel));
}

template <class Part>
void SkinPainter<Part>::AutoSetup() {
  if constexpr (std::same_as<Part, engine::Image>) {
    FillIfEmpty(bodies, Owner(), {"VehicleBody"});
    FillIfEmpty(wheels, Owner(), {"VehicleWheel"});
  } else {
    FillIfEmpty(bodies, Owner(), {"VehicleSprite"});
    FillIfEmpty(wheels, Owner(), {"Drive_Wheel", "Wheel_1", "Wheel_Ignore"});
  }
}

// The template's methods are defined in this file, so a further part type needs its own line here
// to link.
template class SkinPainter<engine::Image>;
template class SkinPainter<engine::SpriteRenderer>;

ENGINE_COMPONENT(Customizer);
ENGINE_COMPONENT(SpriteRendererCustomizer);
