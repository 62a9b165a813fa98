/*
 * Decides which track markers stay switched on. Each marker answers IsNeeded from the active mode,
 * the numbered ones also from the section or the stars earned, and the base class applies the
 * answer when the marker is created.
 */
#include "track/markers/track_markers.h"

#include "engine/content/schema.h"
#include "race/game_manager.h"

using namespace engine;

namespace {

bool Runs(GameMode mode) { return GameManager::ActiveGameMode() == mode; }
// The mode is compared first, so the manager is asked for its section only in the mode that is
// meant.
bool Runs(GameMode mode, int section) { return Runs(mode) && GameManager::ActiveManager()->Section() == section; }
bool RacesSection(int section) { return Runs(GameMode::DeferredRace, section) || Runs(GameMode::TimeTrial, section); }

}  // namespace

ENGINE_COMPONENT(TrackStart);
ENGINE_COMPONENT(TrackEnd);
ENGINE_COMPONENT(AdventureTrackStart);
ENGINE_COMPONENT(AdventureTrackEnd);
ENGINE_COMPONENT(LmsTrackStart);
ENGINE_COMPONENT(LmsTrackNode);
ENGINE_COMPONENT(WeeklyChallengeTrackStart);
ENGINE_COMPONENT(WeeklyChallengeTrackEnd);

void NumberedMarker::Describe(Schema<NumberedMarker>& schema) {
  schema.Field("positionID", &NumberedMarker::positionID);
}

void NumberedMarker::OnLoaded() {
  // The limit is virtual: 5 unless a kind overrides it, 2 for the adventure flags and 3 for the
  // flag course.
  if (positionID < 0 || positionID > HighestID()) throw Error("this marker's id runs from 0 to {}", HighestID());
}

bool TrackStart::IsNeeded() const { return RacesSection(positionID); }
bool TrackEnd::IsNeeded() const { return RacesSection(positionID); }
bool AdventureTrackStart::IsNeeded() const { return Runs(GameMode::Adventure); }
bool LmsTrackStart::IsNeeded() const { return Runs(GameMode::LastManStanding); }
bool LmsTrackNode::IsNeeded() const { return Runs(GameMode::LastManStanding); }
bool WeeklyChallengeTrackStart::IsNeeded() const { return Runs(GameMode::WeeklyChallenge, positionID); }
bool WeeklyChallengeTrackEnd::IsNeeded() const { return Runs(GameMode::WeeklyChallenge, positionID); }

// The id equals the stars already earned: with 1 star, flag 1 shows. With 3 stars none does, as
// the ids end at 2.
bool AdventureTrackEnd::IsNeeded() const {
  return Runs(GameMode::Adventure) &&
         positionID == Clamp(GameManager::GetLevelStars(GameManager::SelectedLevel()), 0, 3);
}
