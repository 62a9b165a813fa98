/*
 * Draws the shared pieces of a result screen: the map card, the table of places and the banners.
 * The card fills itself from the current race each time it is enabled, while the table and the
 * banners wait to be given entries or a place. No place is worked out here: a row's number is its
 * entry's index plus one, so callers must sort the entries first.
 */
#include "modes/common/result_widgets.h"

#include "economy/skins/car_picture.h"
#include "economy/skins/customizer.h"
#include "engine/content/schema.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "race/game_manager.h"
#include "race/player.h"
#include "shell/map_list/map_list.h"

using engine::Count;
using engine::Format;

ENGINE_COMPONENT(MapCard);
ENGINE_COMPONENT(StandingsRow);
ENGINE_COMPONENT(Headline);

std::string FormatResultTime(bool finished, float seconds) {
  return finished ? GameModeManager::FormatTimeMSF(seconds) : "DNF";
}

void MapCard::Describe(engine::Schema<MapCard>& schema) {
  schema.Field("mapList", &MapCard::mapList)
      .Field("mapPreview", &MapCard::mapPreview)
      .Field("mapNameText", &MapCard::mapNameText)
      .Field("trackGO", &MapCard::trackGO)
      .Field("trackNameText", &MapCard::trackNameText);
}

void MapCard::OnEnable() {
  const MapList::Map& map = mapList->GetMap(GameManager::SelectedLevel());
  mapPreview->SetSprite(map.sprite);
  mapNameText->SetText(map.name);
  trackGO->SetActive(GameManager::ActiveGameMode() != GameMode::LastManStanding);
  // Section() counts from 0, so the first section reads "Track 1".
  trackNameText->SetText(Format("Track {0}", GameManager::ActiveManager()->Section() + 1));
}

void StandingsRow::Describe(engine::Schema<StandingsRow>& schema) {
  schema.Field("placeText", &StandingsRow::placeText)
      .Field("timeText", &StandingsRow::timeText)
      .Field("car", &StandingsRow::car)
      .Field("highlight", &StandingsRow::highlight)
      .Field("normalTextColor", &StandingsRow::normalTextColor)
      .Field("playerTextColor", &StandingsRow::playerTextColor)
      .Optional("failedTextColor", &StandingsRow::failedTextColor)
      .Optional("pointsText", &StandingsRow::pointsText)
      .Optional("trophy", &StandingsRow::trophy);
}

void StandingsRow::Fill(const std::vector<engine::Ref<StandingsRow>>& rows, const std::vector<Entry>& entries) {
  for (int i = 0; i < Count(rows); ++i) {
    // The rows set the limit: with three rows and five entries, places 4 and 5 are not shown.
    rows[i]->Owner().SetActive(i < Count(entries));
    if (i < Count(entries)) rows[i]->Show(i + 1, entries[i]);
  }
}

void StandingsRow::Show(int place, const Entry& entry) {
  const Player& racer = *entry.racer;
  // Applies to the local player's row only; an opponent without a finish keeps the normal colour.
  const engine::Color own = entry.finished ? playerTextColor : failedTextColor.value_or(playerTextColor);
  const auto write = [&](engine::Text& label, std::string text) {
    label.SetText(std::move(text));
    label.SetColor(racer.IsLocalPlayer() ? own : normalTextColor);
  };
  write(*placeText, Format("{0}. {1}", place, racer.DisplayName()));
  write(*timeText, FormatResultTime(entry.finished, racer.RecordingTime()));
  if (pointsText) write(*pointsText, Format("{} pts", entry.finished ? entry.points : 0));
  highlight->SetActive(racer.IsLocalPlayer());
  if (trophy) trophy->SetActive(entry.finished);

  // Player is not itself a component type here, so this cross-casts to reach the scene object; the
  // reference form throws std::bad_cast if the racer is no component.
  const auto skin = dynamic_cast<const Component&>(racer).Owner().GetInParents<SpriteRendererCustomizer>();
  car->Show(skin->GetCar(), skin->GetPaint(), skin->GetWheel());
}

void Headline::Describe(engine::Schema<Headline>& schema) {
  schema.Field("banners", &Headline::banners)
      .Field("texts", &Headline::texts)
      .Field("failedText", &Headline::failedText)
      .Field("failedSprite", &Headline::failedSprite)
      .Optional("prizes", &Headline::prizes);
}

void Headline::Show(int place, bool finished) {
  // With three texts, place 5 is cut to 3 and reads index 2. A finish therefore needs a place of
  // at least 1 and at least one text.
  const std::string& text = finished ? engine::At(texts, std::min(place, Count(texts)) - 1) : failedText;
  for (const auto& banner : banners) {
    banner->GetInTree<engine::Text>()->SetText(text);
    // A finish leaves the banner whatever sprite it already has.
    if (!finished) banner->Get<engine::Image>()->SetSprite(failedSprite);
  }
  // Prizes are optional, and without them the loop does nothing. Place 4 with three prizes hides
  // them all, as does a missing finish.
  for (int i = 0; i < Count(prizes); ++i) prizes[i]->SetActive(finished && i + 1 == place);
}
