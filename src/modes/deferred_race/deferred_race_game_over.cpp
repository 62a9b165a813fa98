/*
 * Shows how a deferred race ended, in two steps. Fill opens the first panel with the table of
 * places and the comparison with the player's best run, then hands the place to the base class.
 * NextButton leaves that panel by the way that suits the mode's overlay: the career's next step,
 * the garage or the second panel.
 */
#include "modes/deferred_race/deferred_race_game_over.h"

#include "economy/skins/car_picture.h"
#include "engine/content/schema.h"
#include "engine/ui/text.h"
#include "modes/common/result_widgets.h"
#include "modes/deferred_race/deferred_race_manager.h"
#include "race/game_manager.h"
#include "race/launcher/championship_loader.h"
#include "race/player.h"
#include "race/racing_controller.h"

ENGINE_COMPONENT(DeferredRaceGameOver);

void DeferredRaceGameOver::Describe(engine::Schema<DeferredRaceGameOver>& schema) {
  using Self = DeferredRaceGameOver;
  schema.Inherit<RaceResultView>()
      .Field("panel1", &Self::panel1)
      .Field("panel2", &Self::panel2)
      .Field("rows", &Self::rows)
      .Field("bestTimeCar", &Self::bestTimeCar)
      .Field("bestTimeText", &Self::bestTimeText)
      .Field("currentTimeText", &Self::currentTimeText)
      .Field("newRecordGO", &Self::newRecordGO)
      .Action("NextButton", &Self::NextButton);
}

DeferredRaceManager& DeferredRaceGameOver::Manager() {
  // The cast throws std::bad_cast for another mode's manager, so this may be called only while a
  // deferred race is the active one.
  return dynamic_cast<DeferredRaceManager&>(*GameManager::ActiveManager());
}

void DeferredRaceGameOver::Fill() {
  panel1->SetActive(true);
  panel2->SetActive(false);
  std::vector<StandingsRow::Entry> places;
  // The manager has already ranked the racers, and the rows number them in this order. Points stay
  // 0.
  for (const Player* racer : Manager().GetPlayerFinishPlaces()) places.push_back({racer, racer->ReachedFinishLine()});
  StandingsRow::Fill(rows, places);
  CompareWithBestRun();
  // Only a series pays for these races.
  Present(Manager().Place(), {});
}

void DeferredRaceGameOver::CompareWithBestRun() {
  const auto& best = ChampionshipLoader::PlayerBestRun;
  currentTimeText->SetText(FormatResultTime(Finished(), RaceTime()));
  if (best) {
    bestTimeCar->ShowRun(*best);
    bestTimeText->SetText(FormatResultTime(best->data.finished, best->data.runtime));
  } else {
    // With no earlier run to compare, this race stands in as the best: the selected car, and the
    // same time as the current one.
    bestTimeCar->ShowSelected();
    bestTimeText->SetText(FormatResultTime(Finished(), RaceTime()));
  }
  const bool record = BeatsBestRun() && MayShowRecord();
  newRecordGO->SetActive(record);
  if (record && Under(GameModeOverlay::Career)) NoteCareerRecord();
}

void DeferredRaceGameOver::NextButton() {
  // The career is handled before any panel changes, so the first panel is still open when it takes
  // over.
  if (Under(GameModeOverlay::Career)) return HandleCareerGameOver();
  panel1->SetActive(false);
  if (!Under(GameModeOverlay::TryVehicle)) return panel2->SetActive(true);
  // The race mode is popped before the garage opens.
  GameManager::PopRaceMode();
  racing_controller::Garage();
}
