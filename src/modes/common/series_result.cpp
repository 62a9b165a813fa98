/*
 * Works out, pays and shows what a chain of races earned. SeriesPrize::For turns a reward name and
 * remote settings into amounts, Pay puts them into the wallet, and ShowPrize only displays them,
 * so a view has to call Pay itself. ShowSummary lists the single races, and OfferGem settles
 * whether the gift popup opens.
 */
#include "modes/common/series_result.h"

#include "economy/popups/game_over_gift_popup.h"
#include "economy/wallet/money_handler.h"
#include "engine/content/schema.h"
#include "engine/ui/text.h"
#include "race/game_manager.h"
#include "race/result/result_view.h"
#include "server/database.h"
#include "shell/map_list/map_list.h"

using engine::Format;

SeriesPrize SeriesPrize::For(std::string_view rewardName, const std::string& coinMultiplierKey,
                             const std::string& experienceKey, int races) {
  const MoneyHandler::Effect* reward = MoneyHandler::GetEffect(rewardName);
  // The experience comes from its own setting, yet an unknown reward name drops it too.
  if (!reward) return {};
  // The product is rounded once, not for each race: a multiplier of 1.5 on 130 coins over 3 races
  // makes 585 before RoundTo10.
  const float coins =
      Database::GetPercentage(coinMultiplierKey) * static_cast<float>(reward->coinAmount) * static_cast<float>(races);
  return {MoneyHandler::RoundTo10(coins), engine::SaturatingMultiply(reward->barAmount, races),
          engine::SaturatingMultiply(Database::GetInt(experienceKey), races)};
}

// Keeps no note of having paid, so each call adds the amounts again.
void SeriesPrize::Pay() const {
  MoneyHandler::AddMoney(MoneyHandler::MoneyType::Coins, coins);
  MoneyHandler::AddMoney(MoneyHandler::MoneyType::Bars, golds);
  MoneyHandler::AddMoney(MoneyHandler::MoneyType::Experience, experience);
}

void SeriesResult::Describe(engine::Schema<SeriesResult>& schema) {
  using Self = SeriesResult;
  schema.Field("mapList", &Self::mapList)
      .Field("summaryPanel", &Self::summaryPanel)
      .Field("mapNameTexts", &Self::mapNameTexts)
      .Field("mapTimeTexts", &Self::mapTimeTexts)
      .Field("mapPlaceTexts", &Self::mapPlaceTexts)
      .Field("finishPanel", &Self::finishPanel)
      .Field("playerPlaceText", &Self::playerPlaceText)
      .Field("rewardGoldGO", &Self::rewardGoldGO)
      .Field("rewardGoldText", &Self::rewardGoldText)
      .Field("rewardCoinsGO", &Self::rewardCoinsGO)
      .Field("rewardCoinsText", &Self::rewardCoinsText)
      .Field("rewardExperienceGO", &Self::rewardExperienceGO)
      .Field("rewardExperienceText", &Self::rewardExperienceText)
      .Field("giftPopup", &Self::giftPopup);
}

std::string SeriesResult::PlaceText(int place) {
  static constexpr const char* kSuffixes[] = {"st", "nd", "rd"};
  // The index check also covers place 0, whose index would be -1; it reads "0th".
  return Format("{0}{1}", place, engine::HasIndex(kSuffixes, place - 1) ? kSuffixes[place - 1] : "th");
}

std::string SeriesResult::RewardName(std::string_view prefix, int place) {
  // Place 6 with the prefix "x" gives "x6", while 7, 12 and 0 all give "x7".
  return Format("{0}{1}", prefix, place >= 1 && place <= 6 ? place : 7);
}

void SeriesResult::ShowSummary(const std::vector<Race>& races) {
  // The name labels set the number of rows, so the time and place lists need at least as many
  // labels. Races beyond the last row are not shown.
  for (int row = 0; row < engine::Count(mapNameTexts); ++row) {
    const bool used = row < engine::Count(races);
    if (!used && !HidesUnusedRows()) continue;
    const Label texts[] = {mapNameTexts[row], engine::At(mapTimeTexts, row), engine::At(mapPlaceTexts, row)};
    if (HidesUnusedRows()) {
      for (const Label& text : texts) text->Owner().SetActive(used);
      // A row that holds the three goes with them.
      const engine::Ref<engine::Object> line = texts[0]->Owner().Parent();
      // The parent is switched only if all three labels share it. Labels laid out in columns have
      // different parents, and hiding one of those would take the texts of other rows with it.
      if (std::ranges::all_of(texts, [&](const Label& text) { return text->Owner().Parent() == line; })) {
        line->SetActive(used);
      }
    }
    if (!used) continue;
    texts[0]->SetText(mapList->GetMap(races[row].level).name);
    texts[1]->SetText(races[row].time);
    texts[2]->SetText(Format("{}.", races[row].place));
  }
}

void SeriesResult::ShowPrize(int place, const SeriesPrize& prize, int collectedCoins) {
  playerPlaceText->SetText(PlaceText(place));
  rewardGoldGO->SetActive(prize.golds > 0);
  rewardGoldText->SetText(MoneyHandler::FormatMoney(prize.golds));
  // Visibility follows the prize alone, while the text adds the collected coins: a prize of 200
  // with 35 collected reads as 235.
  rewardCoinsGO->SetActive(prize.coins > 0);
  rewardCoinsText->SetText(MoneyHandler::FormatMoney(engine::SaturatingAdd(prize.coins, collectedCoins)));
  rewardExperienceGO->SetActive(prize.experience > 0);
  rewardExperienceText->SetText(MoneyHandler::FormatMoney(prize.experience));
}

void SeriesResult::OfferGem() {
  GameManager::Chance(ResultView::GemChance()) ? giftPopup->ShowRandomGem() : giftPopup->Close();
}
