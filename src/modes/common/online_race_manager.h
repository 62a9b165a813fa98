#pragma once

#include "race/game_mode_manager.h"
#include "server/analytics.h"

// A race from a countdown to a finish line, whose run goes to the game server. A mode says in its Rules where it
// differs from the common run of things, and overrides what data cannot say.
class OnlineRaceManager : public GameModeManager {
 public:
  static constexpr int currentMapVersion = 2;

  int Section() const override { return section; }
  void SetSection(int value) { section = value; }

  float TargetDistance() const override { return finishLine - playerTransform->Position().x; }
  // These three go by the markers of the section.
  engine::Vec2 StartPosition() const override;
  void InitFinishFlag() override;
  void OnInitPlay() override;

  void OnLevelInitialized() override;
  void OnCarCreated(const engine::Ref<GhostRecorder>& recorder) override;
  bool FinishConditionsMet(const Player& racer) override;
  void OnGameEnded() override;
  // As the overlay says, or else SingleRaceDifficulty.
  void UpdateDifficulty() override;
  // Offers a restart where the Rules allow one.
  bool BeforeCarStopped(StopType type) override;
  // Uploads the run, once in the manager's life.
  void AfterCarStopped() override;
  // Drains the tank.
  engine::Routine Start() override;

 protected:
  // Analytics events take the TrackID as {0}.
  struct Wording {
    const char* startEvent = "race_start_{0}";
    const char* endEvent = "race_end_{0}";
    const char* startFailure = "Exception while logging deferred race start: ";
    const char* endFailure = "Exception while logging deferred race finish: ";
    // Null for no line.
    const char* finished = "Deferred race finished";
    const char* saving = "DeferredRaceManager: saving recording";
    // {0} is the level's number and {1} the id uploaded to.
    const char* uploading = "Uploading deferred race data for Level{0}";
  };

  struct Rules {
    bool waitsForLoadingScreen = true;
    // When clear, a race in a car that is only being tried is neither recorded nor reported.
    bool countsTryOuts = true;
    bool restartsInCareer = false;
    bool restartsOnTour = false;
    bool uploadsEveryCar = false;
    Wording wording;
  };

  OnlineRaceManager(const Rules& rules, int section) : rules(rules), section(section) {}

  // Shows the race clock.
  void Update() override;
  void Reset() override { continueSkipped = false; }
  void EnableMovement() override;

  // The server's name for what is raced.
  virtual std::string TrackID() const;
  // That, or the sprint's.
  virtual std::string UploadID() const;
  virtual std::string SingleRaceDifficulty() const;
  // The car is there and the countdown is about to start.
  virtual void SetUpField() {}
  // The race has ended: time to rank it and keep the result.
  virtual void Conclude() {}
  // What the end event says of the result, between the car and the time.
  virtual Analytics::Parameters::value_type ReportedResult() const = 0;
  virtual bool ShouldUpload(const std::string& id) const;
  // Comes once for every attempt, whether it was sent, skipped or failed.
  virtual void OnUploadEnded() {}

  // Of the selected level.
  static int LevelBuildIndex();
  // Under the Career overlay.
  static void ReportCareerStart();

  float finishLine = 0;

 private:
  bool Counts() const;
  engine::Routine CountDown();
  // False when nothing was sent.
  bool Upload();

  bool OfferTourRestart(StopType type);
  bool OfferCareerRestart(StopType type);
  // `pay` runs when the player accepts, and `decline` when they do not.
  void OfferRestart(StopType type, bool forVideo, std::function<void()> pay, std::function<void()> decline = {});

  Rules rules;
  int section;
  bool continueSkipped = false;
};
