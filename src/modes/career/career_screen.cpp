/*
 * Holds the career's lasting record, one entry per level played, and answers from it what is
 * unlocked, how hard a level is and how many stars there are. The list is loaded on first need and
 * reached through static methods, so results can be booked while no map is open. OnLevelFinished
 * adds or improves an entry; StarsOf and RestoreStars let a booking be undone and repeated. A tap
 * on an icon comes in through SelectLevel, which opens the garage and starts the run in Career.
 */
#include "modes/career/career_screen.h"

#include "economy/xp/xp_level_display.h"
#include "engine/content/schema.h"
#include "engine/storage/prefs.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "modes/career/career_level_icon.h"
#include "modes/common/best_results_file.h"
#include "modes/common/best_run.h"
#include "race/game_manager.h"
#include "shell/garage/vehicle_selector.h"
#include "shell/home/home_manager.h"
#include "track/level.h"
#include "track/level_change_data.h"

using engine::Log;
using Record = CareerScreen::CareerLevel;

ENGINE_COMPONENT(CareerScreen);
SAVE_FILE(CareerScreen::CareerData);

namespace {

constexpr BestResultsFile kFile{"Career.dat", "Career"};
constexpr auto kScrollKey = "CareerScroll";
constexpr int kEasyLevels = 10;
constexpr auto kLockedNote = "Get at least 1 star on the previous level to unlock!";

std::vector<Record>& Levels() {
  if (!CareerScreen::Data) CareerScreen::Load();
  return CareerScreen::Data->levels;
}

// The pointer is good only until an entry is added or erased.
Record* Find(int careerIndex) {
  const auto level = std::ranges::find(Levels(), careerIndex, &Record::careerIndex);
  return level == Levels().end() ? nullptr : &*level;
}

}  // namespace

Record::CareerLevel(int careerIndex, bool finished, int finishPlace, float time, int car, int paint, int wheel)
    : CareerLevel(careerIndex, finished, time, car, paint, wheel) {
  // A first series earns its star by place alone; later ones, in OnLevelFinished, must be finished
  // as well.
  stars = finishPlace <= CareerScreen::maxWinPlace ? 1 : 0;
}

Record::CareerLevel(int careerIndex, bool finished, float time, int car, int paint, int wheel)
    : careerIndex(careerIndex), stars(0), finished(finished), time(time), car(car), paint(paint), wheel(wheel) {}

bool Record::OnLevelFinished(bool seriesFinished, int finishPlace, float seriesTime, int seriesCar, int seriesPaint,
                             int seriesWheel) {
  // A forced level starts from -1; without this its next win would only bring it to 0.
  stars = std::max(stars, 0);
  bool changed = false;
  // The last test caps the count at 3, one star for each series won.
  if (seriesFinished && finishPlace <= CareerScreen::maxWinPlace && stars <= 2) {
    ++stars;
    changed = true;
  }
  // A first series that was not finished holds a time too, which a finished one must beat.
  const BestRun series{seriesFinished, seriesTime, seriesCar, seriesPaint, seriesWheel};
  // A time of -1 is what SetToForceFinished leaves, and stands for no run to beat.
  if (series.KeepIn(*this, time != -1)) changed = true;
  Log::Info("CareerLevel OnLevelFinished");
  return changed;
}

// Clears the result but keeps the level open, and the next one too, since IsLevelUnlocked takes
// forceFinished in place of a star. Later wins leave the flag set.
void Record::SetToForceFinished() {
  finished = false;
  stars = -1;
  time = -1;
  car = paint = wheel = -1;
  forceFinished = true;
}

void CareerScreen::Describe(engine::Schema<CareerScreen>& schema) {
  schema.Field("scroll", &CareerScreen::scroll)
      .Field("lockedMessageObject", &CareerScreen::lockedMessageObject)
      .Field("lockedMessageText", &CareerScreen::lockedMessageText)
      .Field("scrollContent", &CareerScreen::scrollContent)
      .Action("OnScrollPositionChange", &CareerScreen::OnScrollPositionChange);
}

void CareerScreen::Load() { kFile.Load(Data); }
void CareerScreen::Save() { kFile.Save(Data); }

const Record* CareerScreen::GetLevel(int careerIndex) { return Find(careerIndex); }

CareerScreen::Unlock CareerScreen::IsLevelUnlocked(int careerIndex) {
  const Record* own = GetLevel(careerIndex);
  // The first level has none before it, and a forced one stays open whatever the previous record
  // holds.
  if (careerIndex == 0 || (own && own->forceFinished)) return {true, own};
  const Record* previous = GetLevel(careerIndex - 1);
  return {previous && (previous->stars > 0 || previous->forceFinished), own};
}

void CareerScreen::OnLevelFinished(int careerIndex, bool finished, int finishPlace, float time, int car, int paint,
                                   int wheel) {
  if (Record* level = Find(careerIndex)) {
    if (level->OnLevelFinished(finished, finishPlace, time, car, paint, wheel)) Save();
    return;
  }
  Levels().emplace_back(careerIndex, finished, finishPlace, time, car, paint, wheel);
  Save();
}

int CareerScreen::StarsOf(int careerIndex) {
  const Record* level = Find(careerIndex);
  // noRecord keeps a level never played apart from one played without a star, which RestoreStars
  // has to treat differently.
  return level ? level->stars : noRecord;
}

void CareerScreen::RestoreStars(int careerIndex, int stars) {
  if (stars == noRecord) {
    // A first series is booked by its own rule: the record goes, to be made again.
    std::erase_if(Levels(), [careerIndex](const Record& level) { return level.careerIndex == careerIndex; });
  } else if (Record* level = Find(careerIndex)) {
    level->stars = stars;
  }
}

void CareerScreen::ApplyChanges(const LevelChangeData& changes) {
  if (!Data) Load();
  SetScrollPosition(1);
  for (const auto& changed : changes.ChangedLevels()) {
    const int index = changed->CareerIndex();
    // A level reset earlier in this loop still opens the one after it, so that one can be reset in
    // its turn.
    if (!IsLevelUnlocked(index).unlocked) continue;
    if (Record* level = Find(index)) level->SetToForceFinished();
  }
  Save();
  if (Instance && Instance->Owner().IsActiveInTree()) Instance->RefreshIcons();
}

std::string CareerScreen::GetDifficulty(int careerIndex) {
  if (VehicleSelector::SelectedCarIngame == -1) return "normal";
  const Record* level = GetLevel(careerIndex);
  const int stars = level ? level->stars : 0;
  if (stars == 1) return "hard";
  if (stars >= 2) return "insane";
  // No stars yet, or a forced -1: indices 0 to 9 are easy, the rest normal.
  return careerIndex < kEasyLevels ? "easy" : "normal";
}

int CareerScreen::TotalStarCount() {
  int total = 0;
  // Forced levels hold -1 and must not take from the total: 3, -1 and 2 make 5.
  for (const Record& level : Levels()) total += std::max(level.stars, 0);
  return total;
}

float CareerScreen::ScrollPosition() { return engine::Prefs::GetFloat(kScrollKey, 1); }
void CareerScreen::SetScrollPosition(float position) { engine::Prefs::SetFloat(kScrollKey, position); }

void CareerScreen::OnEnable() {
  Instance = this;
  if (!Data) Load();
  scroll->SetVerticalPosition(ScrollPosition());
}

void CareerScreen::OnScrollPositionChange(engine::Vec2 position) { SetScrollPosition(position.y); }

void CareerScreen::SelectLevel(int careerIndex, const std::vector<Career::Race>& races, bool isUnlocked) {
  Career::SetLastCareerLevel(careerIndex);
  if (!isUnlocked) {
    lockedMessageText->SetText(kLockedNote);
    return lockedMessageObject->SetActive(true);
  }
  // Home opens no panel while the XP bar fills: the tap is lost, as on every other menu.
  if (XPLevelDisplay::isShowingProgress) return;
  GameManager::SetSelectedLevel(engine::At(races, 0).Level()->Index());
  HomeManager::Instance->OpenGarage(true);
  // Reached only for an unlocked level, as it replaces a run still in progress and deletes its
  // marks.
  Career::StartCareerLevel(careerIndex, races);
}

void CareerScreen::RefreshIcons() {
  for (const auto& icon : Owner().GetAllInTree<CareerLevelIcon>()) icon->Refresh();
}
