/*
 * Follows the ground sensor frame by frame and sorts the car's state into front wheel down,
 * wheelie, or full flight. Jumps are marked in the air and cheered on landing, while wheelies are
 * timed and paid when the front wheel comes down. Both share the flight timer, which WatchJump
 * must update before the wheelie is judged.
 */
#include "race/hud/announcer.h"

#include "economy/wallet/money_handler.h"
#include "engine/content/schema.h"
#include "engine/core/random.h"
#include "race/hud/play_gui.h"
#include "shell/audio/sound_manager.h"
#include "shell/foundation/timer.h"
#include "vehicle/car_controller.h"
#include "vehicle/sensors/ground_trigger_v1.h"

using engine::Time;

ENGINE_COMPONENT(Announcer);

void Announcer::Describe(engine::Schema<Announcer>& schema) {
  schema.Field("source", &Announcer::source)
      .Field("cheerClips", &Announcer::cheerClips)
      .Optional("cheerVolume", &Announcer::cheerVolume)
      .Optional("cheerFlyDistance", &Announcer::cheerFlyDistance)
      .Optional("cheerDisableTime", &Announcer::cheerDisableTime)
      .Optional("cheerWheelieDuration", &Announcer::cheerWheelieDuration)
      .Optional("wheelieMinimumDuration", &Announcer::wheelieMinimumDuration)
      .Optional("flyingIgnore", &Announcer::flyingIgnore);
}

void Announcer::PayStunt(float seconds) {
  const MoneyHandler::Effect& reward = *MoneyHandler::GetEffect("Fly");
  // Only the coins grow with time: 1.5 seconds at a coinAmount of 100 pay 150, with the experience
  // unchanged.
  const int coins = engine::RoundToInt(seconds * static_cast<float>(reward.coinAmount));
  MoneyHandler::AddMoney(0, coins, reward.experience);
  if (play_GUI::Instance) play_GUI::Instance->ShowEarnings(coins, reward.experience);
  SoundManager::play_scale(SoundManager::Instance->coin_earning_one, 2);
}

void Announcer::OnFirstFrame() {
  wheeliedurCNT = wheelieMinimumDuration;
  flyingIgnoreCNT = flyingIgnore;
}

void Announcer::OnFrame() {
  const auto sensor = ground_trigger_v1::Instance;
  if (!sensor) return;
  WatchJump(sensor->Flying());
  if (!sensor->FrontWheelFlying()) {
    // At the default of 1 second, a wheelie of 1.2 pays for 1.2 and one of 0.9 pays nothing.
    if (wheeliedurCNT >= cheerWheelieDuration) PayStunt(wheeliedurCNT);
    EndWheelie();
  } else if (!sensor->Flying()) {
    // In a flight still shorter than flyingIgnore neither branch runs, so the wheelie's time
    // stands still and can go on after landing.
    WatchWheelie();
  } else if (flyingIgnoreCNT >= flyingIgnore) {
    EndWheelie();
  }
}

void Announcer::WatchJump(bool flying) {
  flyingIgnoreCNT = flying ? flyingIgnoreCNT + Time::Delta() : 0;
  // Stays set until the landing, even if the distance changes before then.
  if (flying && cheerEnabled && CarController::fly_distance > cheerFlyDistance) playCheer = true;
  if (!flying && playCheer) PlayCheer();
}

void Announcer::WatchWheelie() {
  wheeliedurCNT += Time::Delta();
  const engine::Vec2 backWheel = CarController::Instance->BackWheel().Position();
  // The start point moves along with the wheel until the wheelie has lasted its minimum, so the
  // distance counts from there.
  if (!canShowWheelie) lastPosition = backWheel;
  canShowWheelie = wheeliedurCNT >= wheelieMinimumDuration;
  distanceTraveled = std::abs(backWheel.x - lastPosition.x);
}

void Announcer::EndWheelie() {
  canShowWheelie = false;
  wheeliedurCNT = 0;
}

void Announcer::PlayCheer() {
  // Jumps go unmarked until the timer sets cheerEnabled again.
  cheerEnabled = playCheer = false;
  const auto enable = [this] { cheerEnabled = true; };
  Timer::Invoke(*this, enable, cheerDisableTime);

  const int count = engine::Count(cheerClips);
  if (count == 0) return;
  // The remainder keeps the index in range: with 4 clips, 3 plus a step of 2 is 5, which gives
  // clip 1.
  preRnd = (preRnd + engine::Random::Int(1, count)) % count;
  if (SoundManager::is_sound_on()) source->PlayOneShot(cheerClips[preRnd], cheerVolume);
}
