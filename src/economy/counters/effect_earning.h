#pragma once

#include "engine/scene/component.h"

// An icon that pops out where something was earned and flies to its counter, which then shows its share. It never
// changes the wallet; only fuel takes effect on arrival.
class effect_earning : public engine::Component {
 public:
  enum class TYPE { NONE, COIN, GOLD, EXP, FUEL };
  using Go = engine::Ref<engine::Object>;

  static void Describe(engine::Schema<effect_earning>& schema);

  // Each launch returns the seconds until its last wave sets off.
  static float spawn_GUI(TYPE type, const Go& start_point_GUI, const Go& finish_point, int amount_value);
  // From the middle of the screen.
  static float spawn_GUI(TYPE type, const Go& finish_point, int amount_value);
  static float spawn_sprite(TYPE type, const Go& start_point_sprite, const Go& finish_point, int amount_value);
  // To the current counter of coins, gold or XP; nothing for an amount of 0 or less.
  static float spawn_to_counter(TYPE type, const Go& start_point_GUI, int amount_value);

  TYPE type = TYPE::NONE;

 private:
  static float Spawn(TYPE type, engine::Vec2 start, const Go& target, int amount);

  void OnFrame() override;

  void init_or_refresh(engine::Vec2 start, const Go& target, int value);
  engine::Routine init_coin();
  void enablemove();
  void check_distance_beat();
  void disable_effect();

  int effectValue = 0;
  bool is_working = false;
  Go finish_point;
  float time_wait = 0.5f;
  float time_start_wave = 0;
  // Screen pixels a second, while it drifts.
  std::optional<engine::Vec2> velocity;
  engine::RoutineHandle poppingOut;
};
