#pragma once

// The ways out of a level scene, each behind the loading screen.
class racing_controller {
 public:
  static void Replay();
  static void Home();
  static void Garage();
  // To Home, while the tour's reel stops on that game level.
  static void LoadQuickTour(int levelIndex);
};
