#pragma once

// The rules that a race is run by. Save files hold the numbers.
enum class GameMode {
  None = 0,
  Adventure = 1,
  DeferredRace = 2,
  TimeTrial = 3,
  LastManStanding = 4,
  Multiplayer = 5,
  WeeklyChallenge = 6,
};

// The series or occasion that a race belongs to.
enum class GameModeOverlay { None = 0, Career = 1, QuickTour = 2, TryVehicle = 3, TimeSprint = 4 };
