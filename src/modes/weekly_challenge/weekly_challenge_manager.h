#pragma once

#include "modes/common/rival_race_manager.h"
#include "server/wire_records.h"

class WeeklyChallenge;
class WeeklyChallengeManager;

class WeeklyChallengeDescriptor : public RivalRaceDescriptor {
 public:
  ::GameMode GameMode() const override { return GameMode::WeeklyChallenge; }
  std::shared_ptr<WeeklyChallengeManager> CreateManager(int section, engine::Ref<WeeklyChallenge> challenge) const;
};

// A race on a challenge's section against other players' runs, uploaded under the challenge's ranking id while it is
// open. No restarts, no payout: the result compares the run with the best one and shows the leaderboard.
class WeeklyChallengeManager : public RivalRaceManager {
 public:
  WeeklyChallengeManager(const WeeklyChallengeDescriptor& descriptor, int section,
                         engine::Ref<WeeklyChallenge> challenge);

  const engine::Ref<WeeklyChallenge>& Challenge() const { return challenge; }
  // The player's run on the server for this challenge's ranking id; none when there is none or it never came.
  const std::optional<wire::ChampionshipObject>& BestRun() const { return bestRun; }
  bool UploadFinished() const { return uploadFinished; }

  void StartGame() override;
  engine::Vec2 StartPosition() const override;
  void InitFinishFlag() override;
  void OnInitPlay() override;
  void AfterCarStopped() override;

 private:
  friend class WeeklyChallengeDescriptor;

  static engine::Routine FetchBestRun(std::weak_ptr<WeeklyChallengeManager> manager, std::string rankingID);

  void Reset() override;
  std::string TrackID() const override;
  std::string SingleRaceDifficulty() const override { return "normal"; }
  bool ShouldUpload(const std::string& id) const override;
  void OnUploadEnded() override { uploadFinished = true; }

  engine::Ref<WeeklyChallenge> challenge;
  std::optional<wire::ChampionshipObject> bestRun;
  bool uploadFinished = false;
};
