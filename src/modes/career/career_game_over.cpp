#include "modes/career/career_game_over.h"

#include <cmath>

#include "economy/popups/game_over_gift_popup.h"
#include "economy/wallet/money_handler.h"
#include "engine/content/schema.h"
#include "engine/storage/files.h"
#include "engine/storage/prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "modes/career/career.h"
#include "modes/career/career_screen.h"
#include "modes/common/result_widgets.h"
#include "race/game_manager.h"
#include "race/launcher/championship_loader.h"
#include "race/result/game_over_gui.h"
#include "race/result/tip_data.h"
#include "server/analytics.h"
#include "server/database.h"
#include "shell/constants.h"
#include "shell/foundation/timer.h"
#include "shell/map_list/map_list.h"
#include "shell/services/review_handler.h"
#include "vehicle/skills/skills.h"

using engine::Format;
using engine::Log;

ENGINE_COMPONENT(CareerGameOver);

namespace {

// The fourth level on the map asks for a review, a second after its result opens.
constexpr int kReviewLevel = 3;
constexpr float kReviewDelay = 1;

struct Place {
  const char* reward;
  const char* suffix;
};

Place PlaceNames(int place) {
  static constexpr Place kPlaces[] = {{"ChampionshipPlace1", "st"}, {"ChampionshipPlace2", "nd"},
                                      {"ChampionshipPlace3", "rd"}, {"ChampionshipPlace4", "th"},
                                      {"ChampionshipPlace5", "th"}, {"ChampionshipPlace6", "th"}};
  return engine::HasIndex(kPlaces, place - 1) ? kPlaces[place - 1] : Place{"ChampionshipPlace7", "th"};
}

}  // namespace

void CareerGameOver::Describe(engine::Schema<CareerGameOver>& schema) {
  using Self = CareerGameOver;
  schema.Inherit<ResultView>()
      .Field("mapList", &Self::mapList)
      .Field("summaryPanel", &Self::summaryPanel)
      .Field("summaryTitle", &Self::summaryTitle)
      .Field("mapNameTexts", &Self::mapNameTexts)
      .Field("mapTimeTexts", &Self::mapTimeTexts)
      .Field("mapPlaceTexts", &Self::mapPlaceTexts)
      .Field("finishPanel", &Self::finishPanel)
      .Field("finishTitle", &Self::finishTitle)
      .Field("resultText", &Self::resultText)
      .Field("playerPlaceText", &Self::playerPlaceText)
      .Field("playerPlaceTitle", &Self::playerPlaceTitle)
      .Field("rewardGoldGO", &Self::rewardGoldGO)
      .Field("rewardGoldText", &Self::rewardGoldText)
      .Field("rewardCoinsGO", &Self::rewardCoinsGO)
      .Field("rewardCoinsText", &Self::rewardCoinsText)
      .Field("rewardExperienceGO", &Self::rewardExperienceGO)
      .Field("rewardExperienceText", &Self::rewardExperienceText)
      .Field("infoText", &Self::infoText)
      .Field("red", &Self::red)
      .Field("yellow", &Self::yellow)
      .Field("giftPopup", &Self::giftPopup)
      .Optional("VictoryEffect", &Self::VictoryEffect)
      .Optional("levelStars", &Self::levelStars)
      .Optional("modeIcons", &Self::modeIcons)
      .Optional("modeSprites", &Self::modeSprites)
      .Action("NextButton", &Self::NextButton)
      .Action("FinishCareer", &Self::FinishCareer);
}

bool CareerGameOver::IsNewRecord(float time, bool finished) {
  const auto& best = ChampionshipLoader::PlayerBestRun;
  return finished && (!best || !best->data.finished || time < best->data.runtime);
}

int CareerGameOver::FinalPlace(const std::vector<int>& places) {
  float sum = 0;
  for (const int place : places) sum += static_cast<float>(place);
  const float mean = sum / static_cast<float>(places.size());
  return engine::RoundToInt(mean);
}

float CareerGameOver::PlayersBeaten(int totalStars) {
  const float share = std::log10(static_cast<float>(totalStars) / 320.0f * 10.0f + 1.0f);
  return static_cast<float>(engine::RoundToInt(std::clamp(share, 0.001f, 1.0f) * 1000.0f)) / 10.0f;
}

void CareerGameOver::Show(int rewardExperience) {
  videoRewardExp = rewardExperience;
  show = true;
  Owner().SetActive(true);
}

void CareerGameOver::OnEnable() {
  if (!show || !Career::Data) return Owner().SetActive(false);
  const std::string title = Career::LevelTitle(Career::Data->CurrentCareerIndex(), GameManager::SelectedDifficulty);
  summaryTitle->SetText(title);
  finishTitle->SetText(title);
  BookLevel();
  ShowSummary();

  const float gemChance = 0.01f * Brenwick::Skills::GemRewardSkill::Load()->GemChanceMultiplier();
  GameManager::Chance(gemChance) ? giftPopup->ShowRandomGem() : giftPopup->Close();
  if (!ReviewHandler::Instance) ReviewHandler::CreateInstance();
  if (Career::LastCareerLevel() == kReviewLevel) Timer::Invoke(*this, ShowReviewPrompt, kReviewDelay);
}

void CareerGameOver::ShowReviewPrompt() {
  const auto& review = ReviewHandler::Instance;
  if (ReviewHandler::ReviewPromptsShown() <= 0 && review && review->InfoExists()) review->ShowReviewPrompt();
}

void CareerGameOver::BookLevel() {
  const Career::CareerData& run = *Career::Data;
  finishTime = 0;
  finished = true;
  std::vector<int> places;
  for (const Career::CareerRace& race : run.Races()) {
    finishTime += race.Time();
    finished = finished && race.Finished();
    places.push_back(race.FinishPlace());
  }
  finishPlace = FinalPlace(places);
  CareerScreen::OnLevelFinished(run.CurrentCareerIndex(), finished, finishPlace, finishTime, run.Car(), run.Paint(),
                                run.Wheel());
}

void CareerGameOver::ShowSummary() {
  summaryPanel->SetActive(true);
  finishPanel->SetActive(false);
  const auto& races = Career::Data->Races();
  for (int row = 0; row < engine::Count(mapNameTexts); ++row) {
    const bool used = row < engine::Count(races);
    const Label texts[] = {mapNameTexts[row], engine::At(mapTimeTexts, row), engine::At(mapPlaceTexts, row)};
    for (const Label& text : texts) text->Owner().SetActive(used);
    // A row that holds the three goes with them.
    const engine::Ref<engine::Object> line = texts[0]->Owner().Parent();
    if (std::ranges::all_of(texts, [&](const Label& text) { return text->Owner().Parent() == line; })) {
      line->SetActive(used);
    }
    if (!used) continue;
    const Career::CareerRace& race = races[row];
    texts[0]->SetText(mapList->GetMap(race.LevelIndex()).name);
    // A race given up has no time to show, as on its own result.
    texts[1]->SetText(FormatResultTime(race.Finished(), race.Time()));
    texts[2]->SetText(Format("{}.", race.FinishPlace()));
    const int mode = static_cast<int>(race.GameMode()) - static_cast<int>(GameMode::DeferredRace);
    if (engine::HasIndex(modeIcons, row) && engine::HasIndex(modeSprites, mode)) {
      modeIcons[row]->SetSprite(modeSprites[mode]);
    }
  }
}

void CareerGameOver::NextButton() {
  if (std::exchange(paid, true)) return;
  ShowFinishPanel();
}

void CareerGameOver::ShowFinishPanel() {
  summaryPanel->SetActive(false);
  finishPanel->SetActive(true);

  const Place place = PlaceNames(finishPlace);
  const MoneyHandler::Effect* found = MoneyHandler::GetEffect(place.reward);
  const MoneyHandler::Effect& effect = found ? *found : *MoneyHandler::GetEffect("Unknown");
  const int races = Career::Data->RaceCount();
  const int coins = MoneyHandler::RoundTo10(Database::GetPercentage("Career_reward_multiplier") *
                                            static_cast<float>(effect.coinAmount) * static_cast<float>(races));
  const int golds = engine::SaturatingMultiply(effect.barAmount, races);
  const int experience = engine::SaturatingMultiply(Database::GetInt("Career_XP_reward"), races);
  MoneyHandler::AddMoney(MoneyHandler::MoneyType::Coins, coins);
  MoneyHandler::AddMoney(MoneyHandler::MoneyType::Bars, golds);
  MoneyHandler::AddMoney(MoneyHandler::MoneyType::Experience, experience);

  playerPlaceText->SetText(Format("{0}{1}", finishPlace, place.suffix));
  rewardGoldGO->SetActive(golds > 0);
  rewardGoldText->SetText(MoneyHandler::FormatMoney(golds));
  rewardCoinsGO->SetActive(coins > 0);
  rewardCoinsText->SetText(MoneyHandler::FormatMoney(engine::SaturatingAdd(coins, CollectedCoins)));
  rewardExperienceGO->SetActive(experience > 0);
  rewardExperienceText->SetText(MoneyHandler::FormatMoney(experience));

  const bool won = finishPlace <= CareerScreen::maxWinPlace;
  resultText->SetText(won ? "Victory" : "Failed");
  for (const Label& text : {resultText, playerPlaceText, playerPlaceTitle}) text->SetColor(won ? yellow : red);
  if (VictoryEffect && !won) VictoryEffect->SetActive(false);
  if (levelStars) {
    const CareerScreen::CareerLevel* level = CareerScreen::GetLevel(Career::Data->CurrentCareerIndex());
    levelStars->set_stars(level ? level->stars : 0);
  }
  SetInfoText(won);

  const std::string result = finished ? std::to_string(finishPlace) : "DNF";
  Analytics::Log(Format("Career_{0}_finished", Career::Data->CurrentCareerIndex()), "result",
                 GameManager::SelectedDifficulty + result);
  engine::Prefs::Save();
  CareerScreen::Save();
  // The reward is paid: a closed app must not drive the last race, and pay, again.
  engine::Guarded([] { engine::RemoveFile(Career::SavePath()); });
  if (won) UploadStars();
}

void CareerGameOver::UploadStars() { UploadTotal(Constants::CareerRankingID, CareerScreen::TotalStarCount()); }

void CareerGameOver::SetInfoText(bool won) {
  if (!won) return infoText->SetText(TipData::Instance()->GetRandomTip());
  infoText->SetText(Format("You beat {0}% of players!", PlayersBeaten(CareerScreen::TotalStarCount())));
}

void CareerGameOver::Leave() {
  Career::DeleteData();
  ResultView::Leave();
}
