/*
 * Refreshes small race readouts every frame by polling the car, the sensors, the announcer and the
 * fuel spawner, so nothing has to notify them of a change. The two stunt texts share one helper
 * that shows, hides and formats them. The fuel indicator settles on its first frame whether the
 * mode needs it, and the nitro count reads a booster asset that it loads once.
 */
#include "race/hud/readouts.h"

#include "engine/content/schema.h"
#include "engine/ui/text.h"
#include "race/game_manager.h"
#include "race/hud/announcer.h"
#include "race/result/game_over_gui.h"
#include "track/pickups/pickups.h"
#include "track/pickups/spawners.h"
#include "vehicle/car_controller.h"
#include "vehicle/sensors/ground_trigger_v1.h"

ENGINE_COMPONENT(fly_txt);
ENGINE_COMPONENT(Wheelie_Txt);
ENGINE_COMPONENT(FuelDistanceIndicator);
ENGINE_COMPONENT(NitroDisplay);

namespace {

// Switches the text component and the first child, not the object itself, which also carries the
// component that calls this every frame. While hidden, the text keeps its last value. A value of
// 12.34 with 'm' reads "12.3m".
void ShowStunt(engine::Object& readout, bool shown, float value, char unit) {
  engine::Text& text = *readout.Get<engine::Text>();
  text.SetEnabled(shown);
  readout.Child(0)->SetActive(shown);
  if (shown) text.SetText(engine::Format("{:.1f}{}", value, unit));
}

// To the first can at or ahead of `x` that is still there.
std::optional<float> DistanceToNextCan(float x) {
  // Takes the first match in list order, not the smallest distance, so the result is the nearest
  // can only if the items run in ascending x. From x = 50, with cans at 40, 80 (already taken) and
  // 120, the answer is 70.
  for (const auto& can : FuelSpawner::Instance->FuelItems()) {
    const float ahead = can->Owner().Position().x - x;
    if (ahead >= 0 && can->IsShown()) return ahead;
  }
  return std::nullopt;
}

}  // namespace

void fly_txt::OnFrame() {
  const auto sensor = ground_trigger_v1::Instance;
  // The announcer is tested first because its threshold is read next. A jump of exactly
  // `cheerFlyDistance` does not count as high.
  const bool high = Announcer::Instance && CarController::fly_distance > Announcer::Instance->cheerFlyDistance;
  ShowStunt(Owner(), sensor && sensor->Flying() && high && !game_over_GUI::Instance, CarController::fly_distance, 'm');
}

void Wheelie_Txt::Describe(engine::Schema<Wheelie_Txt>& schema) {
  schema.Optional("showWheelieTime", &Wheelie_Txt::showWheelieTime)
      .Optional("showWheelieDistance", &Wheelie_Txt::showWheelieDistance);
}

void Wheelie_Txt::OnFrame() {
  const auto announcer = Announcer::Instance;
  if (!announcer) return;
  // Seconds appear only if time is switched on and distance is switched off. With both on, or both
  // off, the readout falls back to metres.
  if (showWheelieTime && !showWheelieDistance) {
    ShowStunt(Owner(), announcer->canShowWheelie, announcer->wheeliedurCNT, 's');
  } else {
    ShowStunt(Owner(), announcer->canShowWheelie, announcer->distanceTraveled, 'm');
  }
}

void FuelDistanceIndicator::Describe(engine::Schema<FuelDistanceIndicator>& schema) {
  schema.Field("indicator", &FuelDistanceIndicator::indicator)
      .Field("distanceText", &FuelDistanceIndicator::distanceText);
}

void FuelDistanceIndicator::OnFirstFrame() { Owner().SetActive(GameManager::ActiveGameMode() == GameMode::Adventure); }

void FuelDistanceIndicator::OnFrame() {
  constexpr float kRange = 100;
  const auto car = CarController::Instance;
  // Without a car or a running race there is no distance, which hides the indicator below just as
  // having no can ahead does.
  const auto distance = car && GameManager::RaceRunning() ? DistanceToNextCan(car->Position().x) : std::nullopt;
  indicator->SetActive(distance && *distance <= kRange);
  // The indicator can be active here only if `distance` holds a value, so reading it is valid. A
  // can 42.4 away reads "42m", and one at exactly 100 still shows.
  if (indicator->IsActive()) distanceText->SetText(engine::Format("{0}m", engine::RoundToInt(*distance)));
}

void NitroDisplay::Describe(engine::Schema<NitroDisplay>& schema) {
  schema.Field("nitroText", &NitroDisplay::nitroText);
}

void NitroDisplay::OnFirstFrame() {
  nitroBooster = engine::Assets::Load<Brenwick::Boosters::Booster>("Boosters/Nitro Booster");
}

void NitroDisplay::OnFrame() { nitroText->SetText(std::to_string(nitroBooster->Amount())); }
