/*
 * Lists the fields under which the general save record and its weekly challenge results are
 * stored, and turns dates into text and back.
 */
#include "shell/persistence/generic_save_data.h"

#include "modes/weekly_challenge/weekly_challenge_controller.h"
#include "shell/persistence/binary_serializer.h"

SAVE_FILE(GenericSaveData);

GenericSaveData::WeeklyChallengeRewardData::WeeklyChallengeRewardData(std::string challengeID, int rank,
                                                                      InappItem rewardItem, int rewardValue,
                                                                      std::string uploadID)
    : challengeID(std::move(challengeID)),
      rank(rank),
      rewardItem(rewardItem),
      rewardValue(rewardValue),
      uploadID(std::move(uploadID)) {}

std::string GenericSaveData::WeeklyChallengeRewardData::UploadID() {
  // A missing and an empty ID count alike. Without a controller the result is "" and nothing is
  // kept, so a later call asks again.
  if (uploadID.value_or("").empty() && WeeklyChallengeController::Instance)
    uploadID = WeeklyChallengeController::Instance->GetWeeklyChallengeName(challengeID);
  return uploadID.value_or("");
}

engine::FieldList GenericSaveData::WeeklyChallengeRewardData::Fields() {
  // The strings are the names in the stored record, apart from the members' own; changing one
  // would part it from files already written.
  return {{"challengeID", challengeID}, {"rank", rank},         {"rewardItem", rewardItem, "IAPManager+InappItem"},
          {"rewardValue", rewardValue}, {"uploadID", uploadID}, {"collected", collected}};
}

engine::FieldList GenericSaveData::Fields() {
  return {{"quickTourResetDate", quickTourResetDate},
          {"freeQuickToursStarted", freeQuickToursStarted},
          {"totalQuickToursStarted", totalQuickToursStarted},
          {"lastQuickTourFinishPlace", lastQuickTourFinishPlace},
          {"nitroGiftGameOverCount", nitroGiftGameOverCount},
          {"activeChallengeIDs", activeChallengeIDs, engine::Field::kArray},
          {"finishedChallenges", finishedChallenges}};
}

std::string GenericSaveData::DateToString(engine::Date date) { return std::to_string(date.Ticks()); }

engine::Date GenericSaveData::StringToDate(std::string_view text) {
  const std::optional<int64_t> ticks = engine::ParseInt64(text);
  // An unset date reads as empty text and ends here, so callers of QuickTourResetDate check
  // HasQuickTourResetDate first.
  if (!ticks) throw engine::Error("\"{}\" is no stored date", text);
  return engine::Date(*ticks);
}
