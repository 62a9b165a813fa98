/*
 * Shows one car thumbnail at a time, made from the car's prefab under this object and dressed by
 * its Customizer. ShowSelected and ShowRun only choose the car, paint and wheel, and Show does the
 * rest.
 */
#include "economy/skins/car_picture.h"

#include "economy/skins/customization.h"
#include "economy/skins/customizer.h"
#include "engine/content/schema.h"
#include "engine/content/template.h"
#include "race/ghost/ghost_manager.h"
#include "server/wire_records.h"
#include "shell/garage/vehicle_selector.h"

using engine::HasIndex;

ENGINE_COMPONENT(CarPicture);

void CarPicture::Describe(engine::Schema<CarPicture>& schema) {
  schema.Optional("carOffset", &CarPicture::carOffset)
      .Optional("carSize", &CarPicture::carSize)
      .Optional("selected", &CarPicture::selected);
}

void CarPicture::OnEnable() {
  if (selected) ShowSelected();
}

void CarPicture::Clear() {
  if (thumbnail) std::exchange(thumbnail, nullptr)->Destroy();
}

void CarPicture::Show(int car, int paint, int wheel) {
  Clear();
  const std::vector<CarData>& cars = Customization::Cars();
  // The car is checked before its bodies are indexed. The old thumbnail is gone by now, so a bad
  // index leaves the place empty.
  if (!HasIndex(cars, car) || !HasIndex(cars[car].bodies, paint) || !HasIndex(Customization::Wheels(), wheel)) return;
  thumbnail = engine::Instantiate(engine::Format("wenz/prefab/racing/thumbnails/Car{}", car), &Owner());
  thumbnail->SetLocalPosition(thumbnail->LocalPosition() + carOffset);
  thumbnail->SetScale(carSize);
  thumbnail->Get<Customizer>()->Initialize(car, paint, wheel);
}

void CarPicture::ShowSelected() {
  Show(VehicleSelector::SelectedCarIngame, Customization::SelectedPaint, Customization::SelectedWheel);
}

bool CarPicture::ShowRun(const wire::ChampionshipObject& run) {
  const std::optional<GhostData> recording = GhostManager::Instance->Decode(run);
  recording ? Show(run.data.car, recording->paint, recording->wheel) : Clear();
  // Show may refuse the indices of a recording that decoded well, so the thumbnail itself is the
  // answer.
  return static_cast<bool>(thumbnail);
}
