#pragma once

#include <map>
#include <optional>

#include "engine/scene/component.h"
#include "modes/weekly_challenge/weekly_challenge.h"
#include "server/wire_records.h"
#include "shell/persistence/generic_save_data.h"

// Lives as long as the app: knows the challenges and the calendar, keeps the ids of the open ones in
// "GenericSave.dat", and turns the final rank of each one that has closed into a reward record for the menu.
class WeeklyChallengeController : public engine::Component {
 public:
  using RewardData = GenericSaveData::WeeklyChallengeRewardData;

  struct Date {
    static void Describe(engine::Schema<Date>& schema);

    int year = 2000;
    int month = 1;
    int day = 1;
  };

  static constexpr int maxRewardRank = 100;
  static constexpr int maxChallenges = 2;
  static constexpr engine::Duration challengeShortTime = engine::Duration(engine::Duration::kTicksPerMinute);

  static inline engine::Ref<WeeklyChallengeController> Instance;

  static void Describe(engine::Schema<WeeklyChallengeController>& schema);

  WeeklyCalendar Calendar() const;
  const std::vector<engine::Ref<WeeklyChallenge>>& Challenges() const { return challenges; }

  int ActiveChallengeCount() const { return engine::Count(activeChallenges); }
  engine::Ref<WeeklyChallenge> GetActiveChallenge(int index) const { return engine::At(activeChallenges, index); }
  engine::Ref<WeeklyChallenge> GetChallenge(std::string_view uniqueID) const;
  // The one that opens next, and when; none and the largest date when none will.
  engine::Ref<WeeklyChallenge> GetNextAvailableChallenge(engine::Date& startTime) const;

  // -1 while no reply is at hand.
  int GetRank(const WeeklyChallenge& challenge) const;
  const wire::GetLevelRanksResponse* GetRankData(const std::string& uniqueID) const;
  void UpdateRank(const WeeklyChallenge& challenge);
  void UpdateRank(std::string challengeID, std::string rankingID);

  void OnFinishedChallengeClosed(const std::string& challengeID);
  // Asks for both passes in the next frame that has the time and a login.
  void UpdateChallenges();
  void UpdateSavedChallenges(engine::Date);
  bool IsUpdatingRewards() const { return isUpdatingRewards; }

  // -1 while the server's time is unknown, as is CurrentDay.
  int TotalWeeks() const;
  int CurrentWeek() const;
  int CurrentDay() const;
  // From the server's time as it stands, known or not.
  int GetChallengeUploadWeek(const WeeklyChallenge& challenge) const;
  std::string GetChallengeUploadID(const WeeklyChallenge& challenge) const;
  // Empty for an id that no challenge has.
  std::string GetWeeklyChallengeName(std::string_view uniqueID) const;

 private:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnDestroy() override;

  void UpdateSavedRanks();
  void UpdateActiveChallenges();
  engine::Routine UpdateFinishedChallenges();
  void TakePendingRecords();
  void WriteActiveIDs();

  Date startDate;
  int maxWeeks = 8;
  std::string releasePrefix = "release";

  std::vector<engine::Ref<WeeklyChallenge>> challenges;
  std::vector<engine::Ref<WeeklyChallenge>> activeChallenges;
  bool checkActiveChallenges = false;
  bool checkFinishedChallenges = false;
  bool checkSavedChallenges = false;
  std::map<std::string, wire::GetLevelRanksResponse> rankCache;
  bool isUpdatingRewards = false;
  bool save = false;
  std::optional<std::vector<RewardData>> pendingFinishedChallenges;
  // Closed challenges whose final rank the server has not yet told. They stay in the saved list, and are asked for
  // again at `retryAt` (real time), if no other pass comes first.
  std::vector<std::string> unsettledIDs;
  std::optional<double> retryAt;
};
