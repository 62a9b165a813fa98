// The rules between the quick tour, the time sprints and the levels they race on.

#include <set>

#include "dev/check.h"
#include "engine/content/template.h"
#include "modes/quick_tour/quick_tour.h"
#include "modes/time_sprint/time_sprint_level_descriptor.h"
#include "modes/time_sprint/time_sprint_screen.h"
#include "shell/popups/loading_screen.h"
#include "track/level.h"

namespace dev {
namespace {

using namespace engine;

// Each level that a tour may pick needs a card on the loading screen's reel. The set counts levels
// rather than cards, so two cards for one level count once.
void CheckTours(Game&) {
  const Ref<Object> screen = Instantiate("wenz/prefab/popup/loading_GUI");
  std::set<int> onReel;
  for (const LoadingScreen::QuickTourCard& card : screen->Get<LoadingScreen>()->Cards())
    onReel.insert(card.Level->index);
  if (onReel.size() <= 3) Log::Error("The tour's reel needs more than 3 cards");
  for (const QuickTour::QuickTourLevel& entry : QuickTour::Pool(100)) {
    if (!onReel.contains(entry.level)) Log::Error("Level {} can be in a tour, but not on the reel", entry.level);
    // Fetched only to see whether it can be; the result is dropped.
    Guarded([&] { Level::GetCareerLevel(entry.level); });
  }
  if (QuickTour::Pool(1).size() < QuickTour::defaultLevelCount) Log::Error("A new player's tour has too few tracks");
  screen->Destroy();
}

// Range, uniqueness and the total together prove that no sprint number is missing. Were itemCount
// 3, the numbers 0, 1, 1 would log the second 1 as taken and then a total of 2, not 3.
void CheckSprints(Game&) {
  std::set<int> games;
  for (const Ref<TimeSprintLevelDescriptor>& sprint : Assets::LoadAll<TimeSprintLevelDescriptor>("TimeSprints")) {
    const int game = sprint->GameIndex();
    // The insertion comes last, so a number out of range never enters the set or its total.
    if (game < 0 || game >= TimeSprintScreen::itemCount || !games.insert(game).second) {
      Log::Error("{} has a number that is out of range or taken: {}", sprint->ResourcePath(), game);
    }
    if (sprint->Section() < 0 || sprint->Section() > 2) Log::Error("{} has no such track", sprint->ResourcePath());
    Guarded([&] {
      // The level must exist in both forms. If the first call throws, the second is not tried.
      Level::GetCareerLevel(sprint->Level()->Index());
      Level::GetAdventureLevel(sprint->Level()->Index());
    });
  }
  if (engine::Count(games) != TimeSprintScreen::itemCount) {
    Log::Error("There are {} time sprints, not {}", games.size(), TimeSprintScreen::itemCount);
  }
}

const Registered<Check> kChecks[] = {{"tours", {CheckTours}}, {"sprints", {CheckSprints}}};

}  // namespace
}  // namespace dev
