#pragma once

// The ways out of a level scene, each behind the loading screen.
class racing_controller {
 public:
  static void Replay();
  static void Home();
  static void Garage();
  // To Home, while the reel stops on the level of that entry of the tour.
  static void LoadQuickTour(int levelIndex);
};
