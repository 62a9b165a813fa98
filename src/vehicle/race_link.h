/*
 * Gives the car a race that is always running and never reacts: the callbacks are empty and the
 * queries return fixed answers. The manager is one shared object, idleRace, whose public fields
 * are its only state. The other Instance pointers start as null, so callers must test them before
 * use. The using directive at the end puts these names into the global scope of every file that
 * includes this header.
 */
#pragma once

#include "engine/core/color.h"
#include "engine/scene/component.h"
#include "race/player.h"
#include "vehicle/particle_identifier.h"

// What the car needs of the race around it, as idle stand-ins. This header goes when the race classes replace them.
namespace race_link {

enum class GameMode { None, Adventure, DeferredRace };
enum class GameModeOverlay { None, TryVehicle };
struct GhostRecorder : engine::Component {};
struct GameManager {
  static GameManager* const Instance;
  static GameModeOverlay ActiveOverlay() { return {}; }
  // An empty initializer yields the enumerator with value 0, here None, so checks for Adventure
  // fail.
  static GameMode ActiveGameMode() { return {}; }
  static GameManager* ActiveManager() { return Instance; }
  static bool RaceStarted() { return true; }
  static bool RaceEnded() { return false; }
  float RecordingTime() { return 0; }
  bool FinishConditionsMet(Player&) { return false; }
  void OnCarCreated(engine::Ref<GhostRecorder>) {}
  void OnCarFuelEmpty(Player&) {}
  void OnCarStoppedAfterFuelEmpty(Player&) {}
  void OnCarCrashed(Player&) {}
  void OnCarStoppedAfterCrash(Player&) {}
  void OnFinishLineReached(Player&) {}
  void OnCarStoppedAfterFinish(Player&) {}
  void OnTimeUp(Player&) {}
  float totalFuel = 100;
  ParticleIdentifier groundParticles = ParticleIdentifier::DefaultDirt;
};
// Being inline, this is the same object in every source file, so a change to totalFuel is seen
// everywhere.
inline GameManager idleRace;
inline GameManager* const GameManager::Instance = &idleRace;
struct play_GUI {
  static inline play_GUI* Instance = nullptr;
  // Returns itself so that HealthBar()->SetHealth() works without a second type.
  play_GUI* HealthBar() { return this; }
  void SetHealth(int, int) {}
};
struct NameTag {
  static inline engine::Ref<engine::Object> FadeReference;
};
struct NameTagManager {
  static inline NameTagManager* Instance = nullptr;
  void CreateNameTag(engine::Object*, const std::string&, bool, engine::Color) {}
};
struct game_controller {
  static inline game_controller* Instance = nullptr;
  bool is_wing_work_level_1 = false, is_wing_work_level_2 = false;
  void effect_wing_work(bool) {}
};
inline void ShowBalanceJet(engine::Object&, engine::Vec2) {}
inline void ShowFuelRefill(int) {}
inline void ShowEarnings(int, int) {}

}  // namespace race_link

using namespace race_link;
