/*
 * Measures a run by the car's x and stores the best of each level in Prefs. ResetData has to open
 * a run, since it sets the map length and clears the record flag; save_best_distance ends it and
 * sets the flag from the result.
 */
#include "race/result/game_play_controller.h"

#include "engine/storage/prefs.h"
#include "race/game_manager.h"
#include "vehicle/car_controller.h"

namespace {

std::string BestDistanceKey(int level) { return engine::Format("BestDistance{}", level); }
float CarX() { return CarController::Instance ? CarController::Instance->Position().x : 0; }

}  // namespace

void game_play_controller::ResetData(float mapDistance) {
  map_distance = mapDistance;
  is_new_record = false;
}

int game_play_controller::Distance() { return engine::RoundToInt(CarX()); }
// A fraction, so 250 of 1000 gives 0.25; map_distance must not be 0.
float game_play_controller::percent_complete() { return CarX() / map_distance; }
int game_play_controller::BestDistance(int level) { return engine::Prefs::GetInt(BestDistanceKey(level)); }

int game_play_controller::TotalBestDistance() {
  int total = 0;
  for (int level = 0; level <= 8; ++level) total = engine::SaturatingAdd(total, BestDistance(level));
  return total;
}

void game_play_controller::save_best_distance() {
  const int level = GameManager::SelectedLevel();
  const int old = BestDistance(level);
  // A best of 400 is beaten by 401, not by another 400.
  is_new_record = old < Distance();
  if (is_new_record) engine::Prefs::SetInt(BestDistanceKey(level), Distance());
  engine::Log::Info("Old record: {}", old);
  engine::Log::Info("New record: {}", Distance());
  engine::Log::Info("Is new record: {}", is_new_record ? "True" : "False");
}
