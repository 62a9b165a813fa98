/*
 * Fills the result panels of a flag race from the manager's final standings, then settles the
 * reward by overlay. A career race only notes a record here, while a single race is paid on the
 * spot. Gifts come last and only for a finished run. NextButton then either leaves for the
 * career's own handling or turns to the second panel.
 */
#include "modes/last_man_standing/last_man_standing_game_over.h"

#include "engine/content/schema.h"
#include "engine/ui/text.h"
#include "modes/career/career.h"
#include "modes/common/result_widgets.h"
#include "modes/last_man_standing/last_man_standing_manager.h"
#include "race/game_manager.h"
#include "race/result/game_over_gui.h"

using engine::Format;

ENGINE_COMPONENT(LastManStandingGameOver);

void LastManStandingGameOver::Describe(engine::Schema<LastManStandingGameOver>& schema) {
  using Self = LastManStandingGameOver;
  schema.Inherit<RaceResultView>()
      .Field("panel1", &Self::panel1)
      .Field("panel2", &Self::panel2)
      .Field("rows", &Self::rows)
      .Field("currentPointsText", &Self::currentPointsText)
      .Field("stars", &Self::stars)
      .Action("NextButton", &Self::NextButton);
}

// Throws std::bad_cast when the active manager runs another mode, so call it only for a flag race.
LastManStandingManager& LastManStandingGameOver::Manager() {
  return dynamic_cast<LastManStandingManager&>(*GameManager::ActiveManager());
}

void LastManStandingGameOver::Fill() {
  panel1->SetActive(true);
  panel2->SetActive(false);
  std::vector<StandingsRow::Entry> places;
  for (const auto& tracker : Manager().GetPlayerFinishPlaces()) {
    places.push_back({tracker.Player, tracker.Finished, tracker.Points});
  }
  StandingsRow::Fill(rows, places);

  const int place = Manager().Place();
  engine::Log::Info("Player place index: {}", place - 1);
  // Place() counts from 1 and the entries from 0: place 2 is entry 1. The same shift serves
  // GetStarsForPlace, where index 1 gives two stars.
  const StandingsRow::Entry& own = engine::At(places, place - 1);
  currentPointsText->SetText(own.finished ? Format("Points: {}", own.points) : "DNF");
  stars->set_stars(LastManStandingManager::GetStarsForPlace(place - 1, Finished()));

  const Reward reward = FinishReward(Format("LMSPlace{0}", place));
  if (Under(GameModeOverlay::Career) && BeatsBestRun()) NoteCareerRecord();
  if (Under(GameModeOverlay::None)) Pay(reward.coins, reward.experience);
  Present(place, reward);
  if (Finished()) OfferGifts();
}

void LastManStandingGameOver::OfferGifts() {
  const bool single = Under(GameModeOverlay::None);
  if (single) CountTowardsNitroGift();
  // A career level of this one race may give a gem, as the single race does.
  if (Under(GameModeOverlay::Career) && Career::Data && Career::Data->RaceCount() == 1) MaybeOfferGem(*giftPopup);
  if (single) MaybeOfferGem(*giftPopup);
}

void LastManStandingGameOver::NextButton() {
  // In a career the panels stay as they are.
  if (Under(GameModeOverlay::Career)) return HandleCareerGameOver();
  panel1->SetActive(false);
  panel2->SetActive(true);
}
