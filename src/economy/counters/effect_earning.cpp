/*
 * Turns an earned amount into a swarm of flying icons. The spawn functions work out a start in
 * screen pixels and meet in Spawn, which picks the number of icons, takes them from the
 * controller's pool, splits the amount among them and launches each. An icon waits for its wave,
 * drifts after a random push, then tweens to the target. disable_effect ends it: it frees the
 * icon, makes the target pulse and hands over the icon's share.
 */
#include "economy/counters/effect_earning.h"

#include "economy/counters/effect_earning_controller.h"
#include "economy/counters/shop_gui.h"
#include "engine/content/schema.h"
#include "engine/input/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/tween.h"
#include "engine/ui/image.h"
#include "race/game_manager.h"
#include "shell/effects/transform_effects.h"
#include "shell/foundation/helper.h"
#include "shell/foundation/timer.h"

using engine::Screen;
using engine::Time;
using engine::Vec2;
using enum effect_earning::TYPE;

ENGINE_COMPONENT(effect_earning);

namespace {

constexpr float kMass = 0.001f;
constexpr float kUpdraught = 9.81f / 2;
constexpr int kWaveSize = 10;
constexpr float kWaveSeconds = 0.1f;

struct Swarm {
  int count = 0;
  const char* path = "";
};

Swarm SwarmFor(effect_earning::TYPE type, int amount) {
  switch (type) {
    case COIN:
      // One icon for every 10 coins, within 2 to 25: 5 coins give 2 icons, 120 give 12 and 900
      // give 25.
      return {engine::Clamp(amount / 10, 2, 25), "effect/coins/coin_effect"};
    case GOLD:
      // With a lower bound of 0, an amount below zero launches nothing, as Spawn stops at a count
      // of 0.
      return {engine::Clamp(amount, 0, 25), "effect/gold/gold_effect"};
    case EXP:
      return {engine::Clamp(amount, 1, 30), "effect/exp/exp_effect"};
    case FUEL:
      return {3, "effect/fuel/fuel_effect"};
    default:
      return {};
  }
}

float RandomTenths(int min, int max) { return static_cast<float>(helper::random(min, max)) / 10; }

// What a random diagonal force makes of the icon's speed in one physics step.
Vec2 RandomPush() {
  const float speed = Screen::Height() / 900 * 12 * RandomTenths(10, 20);
  // Four diagonals: 5 is up and left, 6 up and right, 7 down and left, 8 down and right.
  const int direction = helper::random_not_duplicate(5, 8);
  const float up = (direction <= 6 ? speed : -speed) * RandomTenths(1, 20);
  const float right = (direction % 2 == 0 ? speed : -speed) * RandomTenths(1, 20);
  return Vec2{right, up} / kMass * Time::kStep;
}

}  // namespace

void effect_earning::Describe(engine::Schema<effect_earning>& schema) {
  schema.Optional("time_wait", &effect_earning::time_wait);
}

float effect_earning::spawn_GUI(TYPE type, const Go& start_point_GUI, const Go& finish_point, int amount_value) {
  return Spawn(type, start_point_GUI->Position(), finish_point, amount_value);
}

float effect_earning::spawn_GUI(TYPE type, const Go& finish_point, int amount_value) {
  return Spawn(type, Screen::Size() / 2, finish_point, amount_value);
}

float effect_earning::spawn_sprite(TYPE type, const Go& start_point_sprite, const Go& finish_point, int amount_value) {
  const Vec2 start = engine::Camera::Main()->WorldToScreen(start_point_sprite->Position(), start_point_sprite->Z());
  return Spawn(type, start, finish_point, amount_value);
}

float effect_earning::spawn_to_counter(TYPE type, const Go& start_point_GUI, int amount_value) {
  // This comes before the counters are read, so a call with nothing to show needs no shop_GUI.
  if (amount_value <= 0) return 0;
  const shop_GUI& counters = *shop_GUI::Instance;
  const Go& icon = type == GOLD ? counters.icon_gold : type == COIN ? counters.icon_coin : counters.icon_exp;
  return spawn_GUI(type, start_point_GUI, icon, amount_value);
}

float effect_earning::Spawn(TYPE type, Vec2 start, const Go& target, int amount) {
  effect_earning_controller::init_or_refresh();
  const auto [count, path] = SwarmFor(type, amount);
  if (count == 0 || amount == 0) return 0;

  // The division drops a remainder, which the last icon carries: 57 coins make 5 icons, four of 11
  // and one of 13.
  const int share = amount / count;
  const auto icons = effect_earning_controller::Instance->GetItems(type, count, path);
  for (int k = 0; k < count; ++k) {
    const int wave = std::max(k - 1, 0) / kWaveSize;
    // Set before init_or_refresh, which times both the appearance and the flight by it. Index 24
    // gives 23 / 10 = 2, so that icon appears after 0.2 seconds and, with the default time_wait,
    // sets off after 0.7.
    icons[k]->time_start_wave = kWaveSeconds * static_cast<float>(wave);
    icons[k]->init_or_refresh(start, target, k + 1 < count ? share : amount - share * k);
  }
  const int laterWaves = (count - 1) / kWaveSize;
  return kWaveSeconds * static_cast<float>(laterWaves);
}

void effect_earning::init_or_refresh(Vec2 start, const Go& target, int value) {
  finish_point = target;
  effectValue = value;
  is_working = true;
  // An icon that ended while drifting still has its old velocity, which would move it during the
  // wait for its wave.
  velocity.reset();
  Owner().SetPosition(start);
  poppingOut = StartRoutine(init_coin());
  Timer::Invoke(
      *this, [this] { enablemove(); }, time_wait + time_start_wave);
}

engine::Routine effect_earning::init_coin() {
  Get<engine::Image>()->SetEnabled(false);
  co_await engine::RealSeconds(time_start_wave);
  Get<engine::Image>()->SetEnabled(true);
  velocity = RandomPush();
}

// It homes in on where the target is now: one that moves, as on a popup that is still growing, would be missed.
void effect_earning::enablemove() {
  if (!finish_point) return;
  // From here the tween alone sets the position. An init_coin still running could set a velocity
  // again, and OnFrame would pull the icon off its path.
  poppingOut.Stop();
  velocity.reset();
  const Vec2 from = Owner().Position();
  // Half the screen's height takes half a second: at a height of 720, 360 pixels take 0.5 seconds
  // and 720 take 1.
  const float seconds = Distance(from, finish_point->Position()) / std::floor(Screen::Height() / 2) * 0.5f;
  const auto fly = [this, from](float progress) {
    if (finish_point) Owner().SetPosition(Lerp(from, finish_point->Position(), progress));
  };
  StartRoutine(engine::Tween::Run(seconds, engine::Ease::OutExpo, fly, [this] { disable_effect(); }));
}

void effect_earning::OnFrame() {
  if (velocity) {
    velocity->y += kUpdraught * Time::Delta();
    Owner().SetPosition(Owner().Position() + *velocity * Time::Delta());
  }
  if (is_working) check_distance_beat();
}

void effect_earning::check_distance_beat() {
  // This runs during the drift too, so an icon that comes within half the target's height is done
  // early. One whose target is gone also ends here, and its share still counts.
  if (!finish_point ||
      Distance(Owner().Position(), finish_point->Position()) < finish_point->WorldRect().Size().y / 2) {
    disable_effect();
  }
}

void effect_earning::disable_effect() {
  is_working = false;
  Owner().SetActive(false);
  if (finish_point && !finish_point->Get<effect_zoom_v1>()) {
    effect_zoom_v1& pulse = *finish_point->Add<effect_zoom_v1>();
    pulse.time_duration = 0.1f;
    pulse.scale_begin = 1;
  }

  const auto valueIf = [this](TYPE kind) { return type == kind ? effectValue : 0; };
  if (type == FUEL) {
    if (GameManager::Instance) GameManager::Instance->AddFuel(static_cast<float>(effectValue));
  } else if (shop_GUI::Instance) {
    shop_GUI::Instance->set_money_immediate(valueIf(GOLD), valueIf(COIN), valueIf(EXP));
  }
}
