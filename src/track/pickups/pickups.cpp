/*
 * Handles the coins and fuel cans that a car collects. The base class filters trigger contacts by
 * tag and by whether the picture still shows, then hands over to the Collect of the kind, which
 * hides the pickup and gives the feedback. The picture's state doubles as the record of being
 * collected.
 */
#include "track/pickups/pickups.h"

#include "economy/counters/effect_earning.h"
#include "economy/counters/shop_gui.h"
#include "economy/wallet/money_handler.h"
#include "engine/content/schema.h"
#include "engine/physics/collider.h"
#include "race/game_manager.h"
#include "race/hud/play_gui.h"
#include "shell/audio/sound_manager.h"
#include "track/pickups/spawners.h"
#include "vehicle/car_controller.h"

using namespace engine;

void Pickup::Describe(Schema<Pickup>& schema) { schema.Field("picture", &Pickup::picture); }

void Pickup::SetActive(bool status) {
  picture->SetActive(status);
  SetEnabled(status);
  // The collider is only ever switched off here. Showing a pickup leaves its collider as it was,
  // so whoever wants it collectable must enable the collider separately.
  if (!status) Get<Collider>()->SetEnabled(false);
}

void Pickup::Renew() {
  Get<Collider>()->SetEnabled(false);
  SetActive(true);
}

void Pickup::OnTriggerEnter(Collider& other) {
  if (IsShown() && other.Owner().Tag() == "CoinTrigger") Collect(other);
}

ENGINE_COMPONENT(coin_item);

void coin_item::OnFirstFrame() {
  constexpr float kHover = 2;
  const std::optional<RayHit> ground = CoinSpawner::Instance->FindGround(Owner().Position().x);
  // A coin that hangs over a gap, with no ground under its own x, is removed.
  if (!ground) return Owner().Destroy();
  // The local height is kept as the height above the ground: a coin at 1.5 in its pattern, over
  // ground at 10, ends at 13.5.
  Owner().SetPosition(ground->point + Vec2{0, Owner().LocalPosition().y + kHover});
}

void coin_item::Collect(Collider& collector) {
  const Ref<CarController> car = collector.Owner().GetInParents<CarController>();
  // Returns before the coin is hidden, so a dead or finished car leaves it in place.
  if (!car || car->IsDead() || car->ReachedFinishLine()) return;
  SetActive(false);

  const MoneyHandler::Effect& reward = *MoneyHandler::GetEffect("Coin");
  // Trying out a vehicle earns nothing, though the sprites and the sound below still appear.
  if (GameManager::ActiveOverlay() != GameModeOverlay::TryVehicle) {
    MoneyHandler::AddMoney(0, reward.coinAmount, reward.experience);
  }
  if (const Ref<shop_GUI> counters = shop_GUI::Instance) {
    effect_earning::spawn_sprite(effect_earning::TYPE::COIN, &Owner(), counters->icon_coin, reward.coinAmount);
    effect_earning::spawn_sprite(effect_earning::TYPE::EXP, &Owner(), counters->icon_exp, reward.experience);
  }
  SoundManager::Instance->coin_play_sound();
}

ENGINE_COMPONENT(fuel_item);

// It may stand on something that tilts.
void fuel_item::OnFrame() {
  // The can hangs under the object it stands on and would turn with it.
  if (Owner().Rotation() != 0) Owner().SetRotation(0);
}

void fuel_item::Collect(Collider&) {
  SetActive(false);
  SoundManager::play_scale(SoundManager::Instance->refuel, 2);
  // Without the race display the can still vanishes with its sound, but no sprite is shown.
  if (!play_GUI::Instance) return;
  const int amount = RoundToInt(GameManager::Instance->fuel_need());
  effect_earning::spawn_sprite(effect_earning::TYPE::FUEL, &Owner(), play_GUI::Instance->FuelIcon(), amount);
}
