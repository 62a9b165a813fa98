#pragma once

#include <memory>
#include <string>

#include "engine/core/date.h"
#include "engine/scene/component.h"

class CarController;
class GhostRecorder;
class Player;

// The rules of one way to race. It outlives its level scene and serves a restart too, so whatever a mode keeps for one
// race must start afresh in Reset or OnCarCreated. docs/race.md gives the order of the calls.
class GameModeManager : public engine::Referent, public std::enable_shared_from_this<GameModeManager> {
 public:
  enum class StopType { None, Finished, Crashed, FuelEmpty };

  static constexpr auto recordingNamePostFix = "_v2";

  // Whole milliseconds. A number that is no plausible time gives zero.
  static engine::Duration SecondsToTimeSpan(float seconds);
  // "01:05:43": minutes, seconds and hundredths.
  static std::string FormatTimeMSF(engine::Duration time);
  static std::string FormatTimeMSF(float seconds) { return FormatTimeMSF(SecondsToTimeSpan(seconds)); }
  static std::string FormatTimeHMS(engine::Duration time);
  static std::string FormatTimeHMS(float seconds) { return FormatTimeHMS(SecondsToTimeSpan(seconds)); }
  // "1 day, 02:00:00"
  static std::string FormatTimeDHMS(engine::Duration time);
  // The server's id of a section: "Level7-2".
  static std::string CreateTrackName(int level, int section) { return engine::Format("Level{0}-{1}", level, section); }
  static std::string CreateTrackName(std::string_view levelName, int section) {
    return engine::Format("{0}-{1}", levelName, section);
  }
  // The id of the player's best adventure run there.
  static std::string GetRecordingNameForLevel(std::string_view levelName) {
    return engine::Format("{0}_NewRecord{1}", levelName, recordingNamePostFix);
  }
  static int ClampUpgrade(int level) { return engine::Clamp(level, 0, 20); }

  bool RaceStarted() const { return raceStarted; }
  bool RaceEnded() const { return raceEnded; }
  // The race clock, in seconds of game time.
  float RecordingTime() const { return recordingTime; }

  void BaseUpdate();
  void BaseReset();

  // What is still to drive.
  virtual float TargetDistance() const = 0;
  virtual engine::Vec2 StartPosition() const = 0;
  // Which section of the map is raced, in the modes that race one; the track markers go by it.
  virtual int Section() const { return 0; }
  virtual std::string RecordingNameForLevel() const;
  virtual void OnLevelInitialized() {}
  virtual void OnCarCreated(const engine::Ref<GhostRecorder>& /*recorder*/) {}
  virtual void OnInitPlay() {}
  virtual void OnGameEnded() { raceEnded = true; }
  virtual void InitFinishFlag() = 0;
  virtual bool FinishConditionsMet(const Player& racer) = 0;
  // From the menus: fetches what the race needs and loads its level.
  virtual void StartGame() = 0;
  virtual void UpdateDifficulty();
  // False takes the ending over: the mode repairs the car, restarts, or reports the stop to the hub once more.
  virtual bool BeforeCarStopped(StopType /*type*/) { return true; }
  // The result screen is open: time to store or upload the run.
  virtual void AfterCarStopped() = 0;
  // Runs on the hub, from its first frame.
  virtual engine::Routine Start();

 protected:
  virtual void Update() {}
  virtual void Reset() {}
  virtual void EnableMovement() = 0;
  virtual void DisableMovement();

  // For OnCarCreated: sets the three handles below.
  void TakeCar(const engine::Ref<GhostRecorder>& recorder);
  void CreateBestRunGhost();

  engine::Ref<CarController> player;
  engine::Ref<engine::Object> playerTransform;
  engine::Ref<GhostRecorder> activeRecorder;
  // The run has been stored or uploaded. BaseReset leaves it alone.
  bool savedRecording = false;
  bool raceStarted = false;
  bool raceEnded = false;
  float recordingTime = 0;
};
