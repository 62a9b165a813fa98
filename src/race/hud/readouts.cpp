#include "race/hud/readouts.h"

#include "engine/content/schema.h"
#include "engine/ui/text.h"
#include "race/hud/announcer.h"
#include "race/result/game_over_gui.h"
#include "vehicle/car_controller.h"
#include "vehicle/sensors/ground_trigger_v1.h"

ENGINE_COMPONENT(fly_txt);
ENGINE_COMPONENT(Wheelie_Txt);
ENGINE_COMPONENT(NitroDisplay);

namespace {

void ShowStunt(engine::Object& readout, bool shown, float value, char unit) {
  engine::Text& text = *readout.Get<engine::Text>();
  text.SetEnabled(shown);
  readout.Child(0)->SetActive(shown);
  if (shown) text.SetText(engine::Format("{:.1f}{}", value, unit));
}

}  // namespace

void fly_txt::OnFrame() {
  const auto sensor = ground_trigger_v1::Instance;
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
  if (showWheelieTime && !showWheelieDistance) {
    ShowStunt(Owner(), announcer->canShowWheelie, announcer->wheeliedurCNT, 's');
  } else {
    ShowStunt(Owner(), announcer->canShowWheelie, announcer->distanceTraveled, 'm');
  }
}

void NitroDisplay::Describe(engine::Schema<NitroDisplay>& schema) {
  schema.Field("nitroText", &NitroDisplay::nitroText);
}

void NitroDisplay::OnFirstFrame() {
  nitroBooster = engine::Assets::Load<Brenwick::Boosters::Booster>("Boosters/Nitro Booster");
}

void NitroDisplay::OnFrame() { nitroText->SetText(std::to_string(nitroBooster->Amount())); }
