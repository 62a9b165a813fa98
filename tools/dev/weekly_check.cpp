// What the weekly challenges must hold: one calendar in the entry scene, and a schedule that always has one open.

#include <set>

#include "dev/check.h"
#include "engine/content/blueprint.h"
#include "engine/content/template.h"
#include "modes/weekly_challenge/weekly_challenge.h"
#include "modes/weekly_challenge/weekly_challenge_controller.h"
#include "track/level.h"

namespace dev {
namespace {

using namespace engine;

void CheckWeeklyChallenges(Game&) {
  const std::unique_ptr<Object> entry = Assets::Load<Template>("scenes/GameCenterLogin")->GetBlueprint().Build();
  // Controllers on inactive objects count too, so a switched-off duplicate is also refused.
  const auto controllers = entry->GetAllInTree<WeeklyChallengeController>(Include::Inactive);
  if (controllers.size() != 1) throw Error("the entry scene needs exactly one WeeklyChallengeController");
  const WeeklyCalendar calendar = controllers.front()->Calendar();
  if (calendar.start > Date::Now()) throw Error("the challenges' calendar starts in the future");

  const auto challenges = Assets::LoadAll<WeeklyChallenge>("WeeklyChallenges");
  std::set<std::string> ids;
  for (const Ref<WeeklyChallenge>& challenge : challenges) {
    const std::string& name = challenge->ResourcePath();
    // Throws at the first fault, so one run reports one problem, unlike the sprint check, which
    // logs and goes on.
    if (!ids.insert(challenge->UniqueID()).second) throw Error("{}: the id {} is taken", name, challenge->UniqueID());
    // Weeks count from 0: in a cycle of 4, the weeks 0 to 3 pass and 4 is refused.
    if (challenge->EvaluationWeek() < 0 || challenge->EvaluationWeek() >= calendar.maxWeeks)
      throw Error("{}: its week lies outside the cycle of {} weeks", name, calendar.maxWeeks);
    Level::GetCareerLevel(challenge->Level()->Index());
  }
  // The page shows two at most, and a player should always find one.
  for (int hour = 0; hour < 2 * 7 * 24 * calendar.maxWeeks; ++hour) {
    // The loop covers two full cycles, so the step from the last week back to the first is tested
    // as well; 4 weeks make 2 * 7 * 24 * 4 = 1344 hours. The added half hour keeps each probe off
    // the full hours, counted from the calendar's start, where one challenge may close just as
    // another opens.
    const Date now = calendar.start + Duration::FromHours(hour + 0.5);
    const auto open = std::ranges::count_if(
        challenges, [&](const Ref<WeeklyChallenge>& challenge) { return calendar.IsOpen(challenge->Timing(), now); });
    if (open < 1 || open > WeeklyChallengeController::maxChallenges)
      throw Error("{} challenges are open at {}", open, now.ToString());
  }
}

const Registered<Check> kWeekly("weekly challenges", {CheckWeeklyChallenges});

}  // namespace
}  // namespace dev
