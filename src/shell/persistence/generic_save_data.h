#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/date.h"
#include "engine/storage/record.h"
#include "store/inapp_item.h"

// The record of "GenericSave.dat": progress that belongs to no one mode's file.
class GenericSaveData {
 public:
  // The player's result in a weekly challenge that has closed.
  class WeeklyChallengeRewardData {
   public:
    static constexpr auto kStoredName = "GenericSaveData+WeeklyChallengeRewardData";
    engine::FieldList Fields();

    WeeklyChallengeRewardData() = default;
    // A rank that earned nothing has item 0 and value 0.
    WeeklyChallengeRewardData(std::string challengeID, int rank, InappItem rewardItem, int rewardValue,
                              std::string uploadID);

    const std::string& ChallengeID() const { return challengeID; }
    int Rank() const { return rank; }
    InappItem RewardItem() const { return rewardItem; }
    int RewardValue() const { return rewardValue; }
    // The leaderboard of the run rewarded. An old record without one takes the challenge's, once.
    std::string UploadID();
    bool Collected() const { return collected; }
    void OnCollect() { collected = true; }

   private:
    std::string challengeID;
    int rank = 0;
    InappItem rewardItem{};
    int rewardValue = 0;
    std::optional<std::string> uploadID;
    bool collected = false;
  };

  static constexpr auto kStoredName = "GenericSaveData";
  engine::FieldList Fields();

  // A date as the decimal text of its ticks. Reading throws for any other text.
  static std::string DateToString(engine::Date date);
  static engine::Date StringToDate(std::string_view text);

  bool HasQuickTourResetDate() const { return quickTourResetDate && !quickTourResetDate->empty(); }
  engine::Date QuickTourResetDate() const { return StringToDate(quickTourResetDate.value_or("")); }
  void SetQuickTourResetDate(engine::Date date) { quickTourResetDate = DateToString(date); }
  int FreeQuickToursStarted() const { return freeQuickToursStarted; }
  void SetFreeQuickToursStarted(int count) { freeQuickToursStarted = count; }
  int TotalQuickToursStarted() const { return totalQuickToursStarted; }
  void SetTotalQuickToursStarted(int count) { totalQuickToursStarted = count; }
  // -1 until a tour has been finished.
  int LastQuickTourFinishPlace() const { return lastQuickTourFinishPlace; }
  void SetLastQuickTourFinishPlace(int place) { lastQuickTourFinishPlace = place; }
  // Races finished since the last nitro gift.
  int NitroGiftGameOverCount() const { return nitroGiftGameOverCount; }
  void SetNitroGiftGameOverCount(int count) { nitroGiftGameOverCount = count; }
  const std::vector<std::string>& ActiveChallengeIDs() const { return activeChallengeIDs; }
  void SetActiveChallengeIDs(std::vector<std::string> ids) { activeChallengeIDs = std::move(ids); }
  std::vector<WeeklyChallengeRewardData>& FinishedChallenges() { return finishedChallenges; }

 private:
  std::optional<std::string> quickTourResetDate;
  int freeQuickToursStarted = 0;
  int totalQuickToursStarted = 0;
  int lastQuickTourFinishPlace = -1;
  int nitroGiftGameOverCount = 0;
  std::vector<std::string> activeChallengeIDs;
  std::vector<WeeklyChallengeRewardData> finishedChallenges;
};
