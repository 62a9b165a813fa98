// The moments when a prize is due. Killed at one, the game pays after its relaunch what the uninterrupted way pays:
// no less, and no more.

#include "dev/faults.h"
#include "engine/core/error.h"

namespace dev::faults {

namespace fs = std::filesystem;
using engine::Error;

// Stops at the first of two results with NEXT still untapped, so the level is under way. RunFaults
// plays these steps too and expects a CareerRaces file at their end.
const Steps kCareerFirstResult = Lines(R"(
  wait scene Home
  wait no "CONNECTING"
  tap "CAREER"
  wait 1
  reveal Levels/Level5
  tap Levels/Level5
  tap "START"
  tap "RACE!"
  wait "Race 1/2"
  drive
  wait "NEXT"
  wait 1)");
// Leaves a tour with two of its three races to go. RunFaults relies on this as well, and expects a
// QuickTour file afterwards.
const Steps kTourFirstResult = Lines(R"(
  wait scene Home
  wait no "CONNECTING"
  tap "QUICK TOUR"
  tap Board/Page/Starts/Free
  tap "START"
  wait "GO!"
  drive
  wait "QUICK TOUR 1/3"
  wait 1)");

namespace {

// On from there to the result of the level's last race, its summary and its finish.
const Steps kCareerLastResult = Then(kCareerFirstResult, Lines(R"(
  tap "NEXT"
  wait "GO!"
  drive
  wait "NEXT")"));
// Each list extends the one before by a single screen. They are built at start-up in the order
// they stand here, so a list must come after the one it extends.
const Steps kCareerSummary = Then(kCareerLastResult, {"tap \"NEXT\"", "wait \"Level 5 - \"", "wait 1"});
const Steps kCareerFinish = Then(kCareerSummary, {"tap \"NEXT\"", "wait \"Victory\"", "wait 1"});

// And on to the tour's last result, its summary and its finish.
const Steps kTourLastResult = Then(kTourFirstResult, Lines(R"(
  tap "NEXT"
  wait "GO!"
  drive
  wait "QUICK TOUR 2/3"
  wait 1
  tap "NEXT"
  wait "GO!"
  drive
  wait "QUICK TOUR 3/3"
  wait 1)"));
const Steps kTourSummary = Then(kTourLastResult, {"tap \"NEXT\"", "wait \"TOUR SUMMARY\"", "wait 1"});
const Steps kTourFinish = Then(kTourSummary, {"tap \"NEXT\"", "wait \"TOUR COMPLETE\"", "wait 1.5"});

// Ends before NEXT is tapped, so that the same steps serve a kill on the result and, with one more
// tap, a kill on the payout.
const Steps kRaceResult = Lines(R"(
  wait scene Home
  race deferred-race 0 1
  drive
  wait "NEXT"
  wait 1)");
const Steps kFlagResult = Lines(R"(
  wait scene Home
  race last-man-standing 0
  drive
  wait "NEXT"
  wait 1)");
// Home, with no run taken up again.
const Steps kHome = {"wait scene Home", "wait 5", "expect scene Home", "expect no file CareerRaces",
                     "expect no file QuickTour"};
// For a kill between two races of a run: nothing is tapped, so Home itself must go on to the next
// race. kHome would fail here, as it expects the run's file to be gone.
const Steps kNextRace = {"wait scene Home", "wait \"GO!\""};

// The game is killed at `to`, or closed in good order there; `on` is the uninterrupted way on. Both ways are launched
// again and compared at the end of `relaunch`.
struct Moment {
  // Two entries may share a name when one is killed and the other closed. The error message tells
  // them apart by that word.
  std::string name;
  // The uninterrupted folder plays `to` and `on` in one launch, while the interrupted one plays
  // only `to`. Whatever `on` would have collected must therefore come from the relaunch.
  Steps to, on;
  Steps relaunch = kHome;
  bool close = false;
};

// An entry's place decides its launch numbers and with them its random seeds, so inserting one in
// the middle changes the play of those after it. Add new moments at the end to keep the others as
// they are.
const std::vector<Moment> kMoments = {
    {"the fortune wheel's free spin",
     {"wait scene Home", "tap WheelButton", "wait \"SPIN FREE\"", "tap \"SPIN FREE\"", "wait 0.1"},
     {"wait \"YOU WON!\"", "tap \"COLLECT\"", "wait 1"}},
    {"a race's result", kRaceResult, {"tap \"NEXT\"", "wait 1", "tap \"NEXT\"", "wait scene Home"}},
    {"a race's payout",
     Then(kRaceResult, {"tap \"NEXT\"", "wait \"REWARD\"", "wait 1"}),
     {"tap \"NEXT\"", "wait scene Home"}},
    {"a time trial's result",
     {"wait scene Home", "race time-trial 0 2", "drive", "wait \"NEXT\"", "wait 1"},
     {"tap \"NEXT\"", "wait scene Home"}},
    {"a flag race's result", kFlagResult, {"tap \"NEXT\"", "wait \"Points: \"", "tap \"NEXT\"", "wait scene Home"}},
    {"a flag race's payout",
     Then(kFlagResult, {"tap \"NEXT\"", "wait \"Points: \"", "wait 1"}),
     {"tap \"NEXT\"", "wait scene Home"}},
    {"an adventure's chest",
     {"wait scene Home", "adventure 0", "drive", "wait \"OPEN\"", "wait 1"},
     {"tap \"OPEN\"", "wait \"REWARD\"", "tap \"OK\"", "wait \"DOUBLE XP\"", "tap \"NEXT\"", "wait scene Home"}},
    {"an adventure's chest",
     {"wait scene Home", "adventure 0", "drive", "wait \"OPEN\"", "wait 1"},
     {"tap \"OPEN\"", "wait \"REWARD\"", "tap \"OK\"", "wait \"DOUBLE XP\"", "tap \"NEXT\"", "wait scene Home"},
     kHome,
     true},
    {"an adventure's reward",
     {"wait scene Home", "adventure 0", "drive", "wait \"OPEN\"", "tap \"OPEN\"", "wait \"REWARD\"", "wait 1"},
     {"tap \"OK\"", "wait \"DOUBLE XP\"", "tap \"NEXT\"", "wait scene Home"}},
    {"a time sprint's result",
     {"wait scene Home", "wait no \"CONNECTING\"", "tap \"TIME SPRINT\"", "tap Sprint1", "tap \"START\"",
      "tap \"RACE!\"", "wait \"GO!\"", "drive", "wait \"NEXT\"", "wait 1"},
     {"tap \"NEXT\"", "wait scene Home"}},
    {"a weekly challenge's result",
     {"wait scene Home", "wait no \"CONNECTING\"", "tap \"CHALLENGE\"", "tap \"DETAILS\"", "wait \"START\"",
      "tap \"START\"", "wait \"PAINT SHOP\"", "tap \"START\"", "tap \"RACE!\"", "wait \"GO!\"", "drive",
      "wait \"CHALLENGE RUN\"", "wait 1"},
     {"tap \"NEXT\"", "wait scene Home"}},
    {"a quick tour's first result", kTourFirstResult, {"tap \"NEXT\"", "wait \"GO!\""}, kNextRace},
    {"a quick tour's last result",
     kTourLastResult,
     {"tap \"NEXT\"", "wait \"TOUR SUMMARY\"", "tap \"NEXT\"", "wait \"TOUR COMPLETE\"", "tap \"COLLECT\"",
      "wait scene Home"}},
    {"a quick tour's summary",
     kTourSummary,
     {"tap \"NEXT\"", "wait \"TOUR COMPLETE\"", "tap \"COLLECT\"", "wait scene Home"}},
    {"a quick tour's summary",
     kTourSummary,
     {"tap \"NEXT\"", "wait \"TOUR COMPLETE\"", "tap \"COLLECT\"", "wait scene Home"},
     kHome,
     true},
    {"a quick tour's finish", kTourFinish, {"tap \"COLLECT\"", "wait scene Home"}},
    {"a career race's result", kCareerFirstResult, {"tap \"NEXT\"", "wait \"GO!\""}, kNextRace},
    {"a career level's last result",
     kCareerLastResult,
     {"tap \"NEXT\"", "wait \"Level 5 - \"", "tap \"NEXT\"", "wait \"Victory\"", "tap \"NEXT\"", "wait scene Home"}},
    {"a career level's summary",
     kCareerSummary,
     {"tap \"NEXT\"", "wait \"Victory\"", "tap \"NEXT\"", "wait scene Home"}},
    {"a career level's finish", kCareerFinish, {"tap \"NEXT\"", "wait scene Home"}},
};

}  // namespace

// Only builds the jobs, and nothing is launched until the caller runs them. A job returns an empty
// string when both ways agree and throws when they differ or a launch fails.
std::vector<Job> KillsWhenPrizesAreDue(const fs::path& data) {
  std::vector<Job> jobs;
  for (size_t index = 0; index < kMoments.size(); ++index) {
    // The folder's path and the index are captured by value because the jobs outlive this call.
    jobs.emplace_back([data, index] {
      const Moment& moment = kMoments[index];
      // Moment 3 plays as launch 20030 and relaunches as 20031. Both folders use the same numbers
      // and so the same seeds, without which a random prize such as the wheel's could differ
      // between them for no fault of the kill.
      const int launch = 20000 + 10 * static_cast<int>(index);
      try {
        // Two copies of its own for each job, so that jobs can run side by side and `data` stays
        // unchanged for the next.
        const TemporaryFolder whole, cut;
        fs::copy(data, whole.Path(), fs::copy_options::recursive);
        fs::copy(data, cut.Path(), fs::copy_options::recursive);
        // The game's clock at the end of the play becomes the start of the relaunch, so that time
        // carries on from there. Each folder passes on its own end, as the uninterrupted way takes
        // longer.
        const engine::Date uninterrupted = Launch(whole.Path(), launch, Then(moment.to, moment.on)).end;
        const Standing expected = Launch(whole.Path(), launch + 1, moment.relaunch, {}, uninterrupted).standing;
        // Closing goes through the game's own Quit, while KillAfter sends SIGKILL before that can
        // happen. KillAfter throws if the game ends in some other way, so a failed step is not
        // taken for a kill.
        const engine::Date end =
            moment.close ? Launch(cut.Path(), launch, moment.to).end : KillAfter(cut.Path(), launch, moment.to);
        const Standing actual = Launch(cut.Path(), launch + 1, moment.relaunch, {}, end).standing;
        // The relaunched game's holdings come first in the message: a prize of 100 coins paid
        // twice on top of 500 reads "coins 700 against 600".
        if (actual != expected) throw Error("{}", Differences(actual, expected));
      } catch (const std::exception& error) {
        // Failures of either folder's launches pass through here too, so read the inner message to
        // see which step broke.
        throw Error("{} on {}, then launched again: {}", moment.close ? "closed" : "killed", moment.name, error.what());
      }
      return std::string();
    });
  }
  return jobs;
}

}  // namespace dev::faults
