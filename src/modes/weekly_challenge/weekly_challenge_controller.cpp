/*
 * Runs the weekly challenge cycle from one object that outlives scene changes. Menu and clock
 * events raise flags, and the frame method, once server time and login are there, turns them into
 * three jobs: refreshing cached ranks, listing the open challenges, and fetching the final rank of
 * closed ones. The last job is a coroutine that starts from the saved ids and leaves its records
 * in a pending list until it has ended. The saved list is rewritten only after that, because the
 * old list tells the job which challenges to look at.
 */
#include "modes/weekly_challenge/weekly_challenge_controller.h"

#include "engine/content/schema.h"
#include "engine/content/template.h"
#include "engine/core/time.h"
#include "modes/weekly_challenge/weekly_challenge_posters.h"
#include "modes/weekly_challenge/weekly_challenge_screen.h"
#include "race/game_manager.h"
#include "server/api.h"
#include "server/user_manager.h"
#include "shell/game_controller.h"
#include "shell/home/home_manager.h"

using engine::Log;
using engine::Ref;

ENGINE_COMPONENT(WeeklyChallengeController);

namespace {

// A closed challenge whose rank got no answer is asked for again this long after.
constexpr double kRetrySeconds = 60;

// Whatever ends a pass, it ends with the flag cleared.
class PassGuard {
 public:
  explicit PassGuard(bool& flag) : flag(flag) { flag = true; }
  // A copy would clear the flag when it died, while the pass was still running.
  PassGuard(const PassGuard&) = delete;
  ~PassGuard() { flag = false; }

 private:
  bool& flag;
};

}  // namespace

void WeeklyChallengeController::Date::Describe(engine::Schema<Date>& schema) {
  schema.Field("year", &Date::year).Field("month", &Date::month).Field("day", &Date::day);
}

void WeeklyChallengeController::Describe(engine::Schema<WeeklyChallengeController>& schema) {
  using Self = WeeklyChallengeController;
  schema.Field("startDate", &Self::startDate)
      .Optional("maxWeeks", &Self::maxWeeks)
      .Optional("releasePrefix", &Self::releasePrefix);
}

void WeeklyChallengeController::OnCreate() {
  // A second instance removes itself before it loads or subscribes to anything.
  if (Instance) return Owner().Destroy();
  // Thrown before Instance is set, so a refused controller cannot be reached through it.
  if (maxWeeks < 1) throw engine::Error("a cycle of challenges lasts a week at least");
  Instance = this;
  Owner().KeepAcrossScenes();
  challenges = engine::Assets::LoadAll<WeeklyChallenge>("WeeklyChallenges");
  HomeManager::OnMenuLoaded.Add(this, &WeeklyChallengeController::UpdateChallenges);
  game_controller::OnTimeUpdated.Add(this, &WeeklyChallengeController::UpdateSavedChallenges);
}

void WeeklyChallengeController::OnDestroy() {
  // A rejected duplicate is destroyed too, and must not clear the pointer to the one in use.
  if (Instance == this) Instance = nullptr;
}

void WeeklyChallengeController::OnFirstFrame() {
  checkActiveChallenges = checkFinishedChallenges = checkSavedChallenges = true;
}

WeeklyCalendar WeeklyChallengeController::Calendar() const {
  return {engine::Date(startDate.year, startDate.month, startDate.day), maxWeeks};
}

void WeeklyChallengeController::OnFrame() {
  // Flags raised earlier stay raised, so work asked for before the login is done later.
  if (!game_controller::TimeInitialized || !UserManager::IsLoggedIn()) return;
  // A pass that ended at real time 100 with an unanswered rank leaves 160 here. The first frame at
  // or after 160 raises the flag once, as the reset keeps later frames from doing it again.
  if (retryAt && engine::Time::Real() >= *retryAt) {
    retryAt.reset();
    checkFinishedChallenges = true;
  }
  if (checkSavedChallenges) UpdateSavedRanks();
  // A new pass must see the records of the last one, or it would ask again and make them twice.
  TakePendingRecords();
  // While a pass is under way the flag stays up, and another pass follows when it ends.
  if (checkFinishedChallenges && !isUpdatingRewards) StartRoutine(UpdateFinishedChallenges());
  if (checkActiveChallenges) UpdateActiveChallenges();
  TakePendingRecords();
  // Held back during a pass: a challenge that has closed but has no reply yet is in neither list
  // that gets written, so its id would be lost.
  if (save && !isUpdatingRewards) WriteActiveIDs();
}

void WeeklyChallengeController::TakePendingRecords() {
  if (!pendingFinishedChallenges || isUpdatingRewards) return;
  // Appending keeps older records in front, and the poster page shows the first two.
  std::ranges::move(*pendingFinishedChallenges, std::back_inserter(GameManager::GenericSave().FinishedChallenges()));
  pendingFinishedChallenges.reset();
}

// Writes the open challenges, then the unsettled ones, each id once: open A with unsettled B and A
// gives A, B. Settled ids drop out because they are in neither list. The same save carries changes
// made to the reward records.
void WeeklyChallengeController::WriteActiveIDs() {
  std::vector<std::string> ids;
  for (const auto& challenge : activeChallenges) ids.push_back(challenge->UniqueID());
  for (const std::string& id : unsettledIDs) {
    if (std::ranges::count(ids, id) == 0) ids.push_back(id);
  }
  GameManager::GenericSave().SetActiveChallengeIDs(std::move(ids));
  GameManager::Save();
  save = false;
}

void WeeklyChallengeController::UpdateSavedRanks() {
  Log::Info("Weekly Challenge: Update saved challenges");
  // Cleared before the test below, so a request made with both screens closed is dropped, not kept
  // for later.
  checkSavedChallenges = false;
  if (!WeeklyChallengePosterController::IsOpen() && !WeeklyChallengeScreen::IsOpen()) return;
  GenericSaveData& data = GameManager::GenericSave();
  for (const std::string& id : data.ActiveChallengeIDs()) {
    if (const auto challenge = GetChallenge(id)) UpdateRank(*challenge);
  }
  for (RewardData& record : data.FinishedChallenges()) {
    // A record is asked for by the ranking id stored in it, since one built now could name a later
    // week.
    if (GetChallenge(record.ChallengeID())) UpdateRank(record.ChallengeID(), record.UploadID());
  }
}

void WeeklyChallengeController::UpdateActiveChallenges() {
  Log::Info("Weekly Challenge: Check new challenges");
  checkActiveChallenges = false;
  // A removal alone writes nothing: the saved list keeps a closed id for the finished pass to read.
  std::erase_if(activeChallenges, [](const Ref<WeeklyChallenge>& open) { return !open->IsInsidePlayableTimeFrame(); });
  for (const auto& challenge : challenges) {
    // Skipping those already listed means that a save is asked for only when a challenge is new to
    // the list.
    if (std::ranges::count(activeChallenges, challenge) || !challenge->IsInsidePlayableTimeFrame()) continue;
    activeChallenges.push_back(challenge);
    save = true;
  }
}

engine::Routine WeeklyChallengeController::UpdateFinishedChallenges() {
  Log::Info("Weekly Challenge: Update finished challenges");
  checkFinishedChallenges = false;
  const PassGuard guard(isUpdatingRewards);

  // Everything is decided now: a focus change during a request would make every challenge look closed.
  struct Closed {
    Ref<WeeklyChallenge> challenge;
    std::string rankingID;
  };
  std::vector<Closed> closed;
  GenericSaveData& data = GameManager::GenericSave();
  for (const std::string& id : data.ActiveChallengeIDs()) {
    // A challenge whose record still waits for the player is not settled a second time.
    if (std::ranges::count(data.FinishedChallenges(), id, &RewardData::ChallengeID)) continue;
    const Ref<WeeklyChallenge> challenge = GetChallenge(id);
    // An id that matches no challenge is passed over here and left out by the next write.
    if (!challenge || challenge->IsInsidePlayableTimeFrame()) continue;
    // The ranking id contains the week, so it is built before the first wait, during which the
    // week could change.
    closed.push_back({challenge, GetChallengeUploadID(*challenge)});
  }

  std::vector<RewardData> records;
  for (const Closed& entry : closed) {
    const std::string id = entry.challenge->UniqueID();
    const auto request = API::Instance->GetLevelRanks(entry.rankingID, 1, 5);
    const std::optional<wire::GetLevelRanksResponse> reply = co_await request;
    if (!reply) {
      // Asked again at the next pass; the id stays saved until then.
      if (std::ranges::count(unsettledIDs, id) == 0) unsettledIDs.push_back(id);
      continue;
    }
    std::erase(unsettledIDs, id);
    // Settled either way: a challenge without a rank makes no record but leaves the saved list all the same.
    save = true;
    if (reply->rank <= 0) continue;
    // A rank with no fixed reward still makes a record, with value 0, which the poster treats as
    // not collectable.
    const auto reward = entry.challenge->GetFixedReward(reply->rank).value_or(WeeklyChallenge::Reward(InappItem{}, 0));
    records.emplace_back(id, reply->rank, reward.RewardItem(), reward.RewardValue(), entry.rankingID);
  }
  // The guard still holds the flag here; OnFrame takes the records over once it is cleared.
  if (!records.empty()) pendingFinishedChallenges = std::move(records);
  // Drops a time left by an earlier pass, so the wait counts from the end of this one.
  retryAt.reset();
  if (!unsettledIDs.empty()) retryAt = engine::Time::Real() + kRetrySeconds;
}

Ref<WeeklyChallenge> WeeklyChallengeController::GetChallenge(std::string_view uniqueID) const {
  const auto found = std::ranges::find(challenges, uniqueID, &WeeklyChallenge::UniqueID);
  return found == challenges.end() ? nullptr : *found;
}

Ref<WeeklyChallenge> WeeklyChallengeController::GetNextAvailableChallenge(engine::Date& startTime) const {
  Ref<WeeklyChallenge> next;
  // Starting from the largest date lets the first future start win. If now is day 10 and the
  // starts are 8, 17 and 12, then 8 is skipped, 17 is taken and 12 replaces it. Equal starts keep
  // the one listed first.
  startTime = engine::Date::Max();
  const engine::Date now = game_controller::ServerTime();
  for (const auto& challenge : challenges) {
    const engine::Date start = challenge->NearestStartTime();
    if (start > now && start < startTime) {
      startTime = start;
      next = challenge;
    }
  }
  return next;
}

int WeeklyChallengeController::GetRank(const WeeklyChallenge& challenge) const {
  const auto* ranks = GetRankData(challenge.UniqueID());
  return ranks ? ranks->rank : -1;
}

// The pointer leads into the cache, so a later reply for the same challenge changes what it points
// to.
const wire::GetLevelRanksResponse* WeeklyChallengeController::GetRankData(const std::string& uniqueID) const {
  const auto found = rankCache.find(uniqueID);
  return found == rankCache.end() ? nullptr : &found->second;
}

void WeeklyChallengeController::UpdateRank(const WeeklyChallenge& challenge) {
  UpdateRank(challenge.UniqueID(), GetChallengeUploadID(challenge));
}

void WeeklyChallengeController::UpdateRank(std::string challengeID, std::string rankingID) {
  // The callback holds its own copies of both ids, since the reply can come after this call has
  // returned.
  API::Instance->GetLevelRanks(rankingID, -5, 5)
      .Then(this, [this, challengeID, rankingID](const std::optional<wire::GetLevelRanksResponse>& reply) {
        // A failed request leaves the earlier cached rank in place.
        if (!reply) return Log::Error("{} rank data is null!", rankingID);
        rankCache[challengeID] = *reply;
      });
}

void WeeklyChallengeController::OnFinishedChallengeClosed(const std::string& challengeID) {
  auto& records = GameManager::GenericSave().FinishedChallenges();
  const auto found = std::ranges::find(records, challengeID, &RewardData::ChallengeID);
  if (found == records.end()) return;
  records.erase(found);
  // Nothing is written here; OnFrame saves when no pass is running.
  save = true;
}

// Raising flags is cheap and repeatable, so posters may call this every frame while a challenge is
// past its end.
void WeeklyChallengeController::UpdateChallenges() { checkActiveChallenges = checkFinishedChallenges = true; }

void WeeklyChallengeController::UpdateSavedChallenges(engine::Date) { checkSavedChallenges = true; }

int WeeklyChallengeController::TotalWeeks() const {
  return game_controller::TimeInitialized ? Calendar().TotalWeeks(game_controller::ServerTime()) : -1;
}

int WeeklyChallengeController::CurrentWeek() const {
  return game_controller::TimeInitialized ? Calendar().CurrentWeek(game_controller::ServerTime()) : -1;
}

int WeeklyChallengeController::CurrentDay() const {
  return game_controller::TimeInitialized ? Calendar().CurrentDay(game_controller::ServerTime()) : -1;
}

int WeeklyChallengeController::GetChallengeUploadWeek(const WeeklyChallenge& challenge) const {
  return Calendar().UploadWeek(challenge.Timing(), game_controller::ServerTime());
}

// With the prefix "release", a challenge id "desert" and week 12 this gives
// "WeeklyChallenge-release-desert-12". The week follows the server's time, so code that must stay
// on one board keeps the string and does not build it again.
std::string WeeklyChallengeController::GetChallengeUploadID(const WeeklyChallenge& challenge) const {
  return engine::Format("WeeklyChallenge-{0}-{1}-{2}", releasePrefix, challenge.UniqueID(),
                        GetChallengeUploadWeek(challenge));
}

std::string WeeklyChallengeController::GetWeeklyChallengeName(std::string_view uniqueID) const {
  const Ref<WeeklyChallenge> challenge = GetChallenge(uniqueID);
  return challenge ? GetChallengeUploadID(*challenge) : std::string();
}
