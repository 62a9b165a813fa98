/*
 * Remembers the body's angle at the start of a flight and, on landing, pays for the turns made
 * since. OnFrame drives this through startRotation, which is set only during a flight.
 */
#include "vehicle/sensors/flip_controller.h"

#include "economy/wallet/money_handler.h"
#include "engine/content/schema.h"
#include "engine/physics/rigid_body.h"
#include "race/hud/play_gui.h"
#include "shell/audio/sound_manager.h"
#include "vehicle/sensors/ground_trigger_v1.h"

ENGINE_COMPONENT(FlipController);

void FlipController::Describe(engine::Schema<FlipController>& schema) { schema.Field("theRB", &FlipController::theRB); }

void FlipController::OnFrame() {
  if (!ground_trigger_v1::Instance) return;
  if (ground_trigger_v1::Instance->Flying()) {
    if (!startRotation) startRotation = theRB->Rotation();
  } else if (startRotation) {
    // The exchange empties startRotation, so a landing pays once. From 10 to -730 degrees is a
    // turn of 740 and counts as 2 flips; exactly 720 counts as 1.
    Pay(CountFlips(*std::exchange(startRotation, {}) - theRB->Rotation()));
  }
}

void FlipController::Pay(int flips) {
  const MoneyHandler::Effect* reward = flips > 0 ? MoneyHandler::GetEffect("Fly") : nullptr;
  if (!reward) return;
  // Only the coins grow with the flips; the experience is paid once per landing.
  const int coins = engine::SaturatingMultiply(reward->coinAmount, flips);
  MoneyHandler::AddMoney(0, coins, reward->experience);
  if (play_GUI::Instance) play_GUI::Instance->ShowEarnings(coins, reward->experience);
  if (SoundManager::Instance) SoundManager::play_scale(SoundManager::Instance->coin_earning_one, 2);
}
