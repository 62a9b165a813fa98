/*
 * Draws the cars of the garage: the lock look of a picture, the size and label of a carousel slot,
 * and the preview of the selected car. A slot follows its own position every frame and needs no
 * call, while the lock look changes only when SetLocked or SetUnlocked is called.
 */
#include "shell/garage/garage_car.h"

#include "engine/content/schema.h"
#include "engine/ui/group.h"
#include "engine/ui/image.h"
#include "shell/garage/vehicle_selector.h"

ENGINE_COMPONENT(GarageCar);
ENGINE_COMPONENT(CarouselSlot);
ENGINE_COMPONENT(car_preview);

void GarageCar::Describe(engine::Schema<GarageCar>& schema) {
  schema.Field("garageIndex", &GarageCar::garageIndex)
      .Field("ingameIndex", &GarageCar::ingameIndex)
      .Field("images", &GarageCar::images)
      .Field("lockedColor", &GarageCar::lockedColor)
      .Field("lockedGO", &GarageCar::lockedGO);
}

void GarageCar::Show(engine::Color tint, bool locked) {
  for (const auto& image : images) image->SetColor(tint);
  lockedGO->SetActive(locked);
}

void CarouselSlot::Describe(engine::Schema<CarouselSlot>& schema) {
  schema.Field("stand", &CarouselSlot::stand)
      .Field("label", &CarouselSlot::label)
      .Field("middleScale", &CarouselSlot::middleScale)
      .Field("sideScale", &CarouselSlot::sideScale);
}

void CarouselSlot::OnAfterFrame() {
  // With the parent at -1400, a slot anchored at 1400 gets offset 0 and is in the middle.
  const float offset = Owner().Parent()->LocalPosition().x + Owner().AnchoredPosition().x;
  const float aside = engine::Clamp01(std::abs(offset) / VehicleSelector::itemDistance);
  stand->SetScale(engine::Lerp(middleScale, sideScale, aside));
  // The label fades over the outer half of the way: at offset 350 aside is 0.5 and this gives 0,
  // at 525 it gives 0.5, and at 700 or more it gives 1.
  label->SetAlpha(2 * aside - 1);
}

void car_preview::OnEnable() {
  // Children have to stand in garage order, since the child's position is compared with the
  // selected index. A selection made while this is enabled shows at the next enable.
  for (int index = 0; index < Owner().ChildCount(); ++index) {
    Owner().Child(index)->SetActive(index == VehicleSelector::SelectedCarGarage);
  }
}
