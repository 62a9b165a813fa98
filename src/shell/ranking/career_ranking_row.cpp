/*
 * Fills one line of the leaderboard, either with a record through Initialize or with blanks
 * through InitializeEmpty. Both paths write the shared widgets afresh, so a row can be reused for
 * another rank without traces of the last one. The ranking type picks one of three column groups,
 * and ShowOnly hides the other two, which keep their old text unseen.
 */
#include "shell/ranking/career_ranking_row.h"

#include "economy/skins/customization.h"
#include "engine/content/schema.h"
#include "engine/content/template.h"
#include "engine/core/enum.h"
#include "engine/core/maths.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"
#include "race/game_mode_manager.h"

ENGINE_COMPONENT(CareerRankingRow);

void CareerRankingRow::Describe(engine::Schema<CareerRankingRow>& schema) {
  // placeIcons and layouts are optional and are only walked in loops, so an empty list needs no
  // check.
  schema.Field("background", &CareerRankingRow::background)
      .Field("rankText", &CareerRankingRow::rankText)
      .Field("nameText", &CareerRankingRow::nameText)
      .Optional("placeIcons", &CareerRankingRow::placeIcons)
      .Field("normalColor", &CareerRankingRow::normalColor)
      .Field("userColor", &CareerRankingRow::userColor)
      .Optional("layouts", &CareerRankingRow::layouts)
      .Field("challengeObject", &CareerRankingRow::challengeObject)
      .Field("challengeCarParent", &CareerRankingRow::challengeCarParent)
      .Field("challengeEngineText", &CareerRankingRow::challengeEngineText)
      .Field("challengeTimeText", &CareerRankingRow::challengeTimeText)
      .Field("adventureObject", &CareerRankingRow::adventureObject)
      .Field("adventureDistanceText", &CareerRankingRow::adventureDistanceText)
      .Field("careerObject", &CareerRankingRow::careerObject)
      .Field("careerStarsText", &CareerRankingRow::careerStarsText);
}

// An exception ends the filling of this row only: it is logged, what Fill had already set stays,
// and the caller carries on.
void CareerRankingRow::Initialize(int rank, const std::string& name, float time, bool isPlayer, int car, int engine,
                                  RankingType type) {
  try {
    Fill(rank, name, time, isPlayer, car, engine, type);
  } catch (const std::exception& error) {
    engine::Log::Error("Exception caught:{}", error.what());
  }
}

void CareerRankingRow::Fill(int rank, const std::string& name, float time, bool isPlayer, int car, int engine,
                            RankingType type) {
  rankText->SetText(engine::Format("{}.", rank));
  // Icon i belongs to rank i + 1: rank 1 lights placeIcons[0], while rank 4 with three icons
  // lights none.
  for (int i = 0; i < engine::Count(placeIcons); ++i) placeIcons[i]->SetActive(rank == i + 1);
  nameText->SetText(name);
  background->SetColor(isPlayer ? userColor : normalColor);
  // Done before the switch, so that a thumbnail from an earlier fill goes whatever the new type
  // is, and two never pile up.
  challengeCarParent->DestroyChildren();
  switch (type) {
    case RankingType::Challenge: {
      ShowOnly(challengeObject);
      challengeTimeText->SetText(GameModeManager::FormatTimeMSF(time));
      // Engine levels count from 0 but are shown from 1, so 2 reads "3"; the saturating add keeps
      // the largest int from overflowing.
      challengeEngineText->SetText(std::to_string(engine::SaturatingAdd(engine, 1)));
      // An index outside the known cars, such as a record's default of -1, leaves the picture out
      // and the rest of the row intact.
      if (car >= 0 && car < Customization::CarCount()) {
        const auto picture =
            engine::Instantiate(engine::Format("wenz/prefab/racing/thumbnails/Car{}", car), challengeCarParent);
        picture->SetLocalPosition({0, carVerticalOffset});
        picture->SetScale(carSize);
      }
      return;
    }
    case RankingType::Adventure:
      ShowOnly(adventureObject);
      // The sign is turned back for display: a stored -1234.4 shows as 1234.
      adventureDistanceText->SetText(std::to_string(engine::RoundToInt(-time)));
      return;
    case RankingType::Career:
      ShowOnly(careerObject);
      careerStarsText->SetText(std::to_string(engine::RoundToInt(-time)));
      return;
  }
  // Each known type returns above, so only a value outside the three gets here; the column groups
  // then stay as they were.
  engine::Log::Error("Unhandled ranking type: {}", engine::EnumName(type));
}

// An empty reference equals none of the groups, so ShowOnly({}) hides them all.
void CareerRankingRow::ShowOnly(const engine::Ref<engine::Object>& shown) {
  for (const auto& group : {challengeObject, adventureObject, careerObject}) group->SetActive(group == shown);
}

void CareerRankingRow::InitializeEmpty() {
  ShowOnly({});
  for (const auto& text :
       {rankText, nameText, challengeEngineText, challengeTimeText, adventureDistanceText, careerStarsText})
    text->SetText("");
  background->SetColor(normalColor);
  challengeCarParent->DestroyChildren();
  for (const auto& icon : placeIcons) icon->SetActive(false);
}

void CareerRankingRow::ForceUpdateLayouts() {
  for (const auto& layout : layouts) {
    if (layout && layout->IsEnabled() == layout->Owner().IsActiveInTree()) layout->Rebuild();
  }
}
