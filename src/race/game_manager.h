#pragma once

#include <memory>
#include <span>

#include "engine/scene/component.h"
#include "race/game_mode.h"
#include "race/game_mode_manager.h"
#include "vehicle/particle_identifier.h"

class GameModeDescriptor;
class GenericSaveData;

// The hub of a level scene: builds the race's screens, keeps the fuel tank, runs the mode and hears how the race ends.
// Its static side (game_manager_selection.cpp) holds what the menus chose, across scene loads.
class GameManager : public engine::Component {
 public:
  // Seconds of game time between two drains of the tank.
  static constexpr float FuelTime = 0.22f;
  static constexpr float kFullTank = 100;

  static inline engine::Ref<GameManager> Instance;
  static inline std::string SelectedDifficulty = "easy";
  // While set, the result of a single race pays its coins twice.
  static inline bool WatchedDoubleCoinVideo = false;

  static void Describe(engine::Schema<GameManager>& schema);

  static void ChangeRaceMode(engine::Ref<GameModeDescriptor> descriptor, std::shared_ptr<GameModeManager> manager,
                             GameModeOverlay overlay);
  // Keep the race mode and the selected level aside, one deep, and bring them back.
  static void PushRaceMode();
  static void PopRaceMode();
  // With no mode chosen, that of a saved series or else the adventure.
  static void StartGame();

  static const engine::Ref<GameModeDescriptor>& ActiveDescriptor() { return Active().descriptor; }
  static const std::shared_ptr<GameModeManager>& ActiveManager() { return Active().manager; }
  static GameModeOverlay ActiveOverlay() { return Active().overlay; }
  static GameMode ActiveGameMode();
  static bool RaceStarted() { return ActiveManager() && ActiveManager()->RaceStarted(); }
  static bool RaceEnded() { return ActiveManager() && ActiveManager()->RaceEnded(); }
  static bool RaceRunning() { return RaceStarted() && !RaceEnded(); }

  static int SelectedLevel();
  static void SetSelectedLevel(int level);
  static std::string SelectedLevelName() { return engine::Format("Level{}", SelectedLevel()); }
  // Of the adventure.
  static int GetLevelStars(int level);
  static void SetLevelStars(int level, int stars);

  // Whoever changes the record calls Save.
  static GenericSaveData& GenericSave();
  static void Save();

  static bool Chance(float chance);
  // An index drawn by weight; -1 for no weights.
  static int Random(std::span<const float> weights);
  template <class Key>
  static Key Random(const std::vector<std::pair<Key, float>>& choices) {
    std::vector<float> weights;
    for (const auto& choice : choices) weights.push_back(choice.second);
    const int index = Random(weights);
    return index < 0 ? Key{} : choices[index].first;
  }

  // The racers' reports. Once the car stands, a "stopped" report follows each but a time-up.
  void OnCarCreated(const engine::Ref<GhostRecorder>& recorder);
  void OnFinishLineReached(const Player& racer);
  void OnCarCrashed(const Player& car);
  void OnCarFuelEmpty(const Player& car);
  void OnTimeUp(const Player& car);
  void OnCarStoppedAfterFinish(const Player& car);
  void OnCarStoppedAfterCrash(const Player& car);
  void OnCarStoppedAfterFuelEmpty(const Player& car);
  bool FinishConditionsMet(const Player& racer) const { return Mode().FinishConditionsMet(racer); }

  // One drain of the tank.
  void UpdateFuelGauge();
  void AddFuel(float amount) { StartRoutine(Refill(amount)); }
  // What a can gives: always a little more than fits.
  float fuel_need() const { return kFullTank - totalFuel + 10; }
  // Back on its wheels, with a full tank.
  void ResetCar();
  void RestartLevel();

  float TargetDistance() const { return Mode().TargetDistance(); }
  engine::Vec2 StartPosition() const { return Mode().StartPosition(); }
  // The car is beyond the best distance from before this run.
  bool IsNewRecord() const { return CarX() > static_cast<float>(bestDistanceBefore); }
  int StarsByDistance() const;

  ParticleIdentifier groundParticles = ParticleIdentifier::DefaultDirt;
  // May sink below 0.
  float totalFuel = kFullTank;

 private:
  struct RaceMode {
    engine::Ref<GameModeDescriptor> descriptor;
    std::shared_ptr<GameModeManager> manager;
    GameModeOverlay overlay = GameModeOverlay::None;
  };

  static RaceMode& Active() {
    static RaceMode active;
    return active;
  }
  // Throws when there is none.
  static GameModeManager& Mode();

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnDisable() override;

  float CarX() const { return player ? player->Position().x : 0; }
  void ShowDistance() const;
  void WarnOfLowFuel();
  engine::Routine Refill(float amount);
  void EndGame() { Mode().OnGameEnded(); }
  void OnCarStopped(GameModeManager::StopType type);

  static RaceMode pushed;
  static inline int PushedSelectedLevel = 0;
  static inline double last_time_full = 0;

  engine::Ref<engine::Object> player;
  // Silences the low-fuel warning.
  bool is_dead_finish_work = false;
  double time_low_fuel_mark = 0;
  int bestDistanceBefore = 0;
};
