#pragma once

// The distance of the current run, and each level's best.
class game_play_controller {
 public:
  static inline float map_distance = 0;
  // The last saved run beat the level's best.
  static inline bool is_new_record = false;

  static void ResetData(float mapDistance);
  // The car's x in whole metres; 0 without a car.
  static int Distance();
  static float percent_complete();

  static int BestDistance(int level);
  // Over the nine maps.
  static int TotalBestDistance();
  static void save_best_distance();
};
