/*
 * Turns the results of a driven run into stars, a reward and the closing panels. Show wakes the
 * object, OnEnable sums up the races and books the level on the map at once, and NextButton leads
 * to the finish panel, which pays, saves and removes the run's file. SettleClosedLevel does the
 * same booking and paying without a panel, for a run that the app was closed on. Both ways go
 * through BookLevel and PayOnce, whose marks in the preferences let either be repeated; the marks
 * must therefore be on disk before the file goes.
 */
#include "modes/career/career_game_over.h"

#include <cmath>

#include "economy/counters/shop_gui.h"
#include "economy/wallet/money_handler.h"
#include "engine/content/schema.h"
#include "engine/storage/files.h"
#include "engine/storage/prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "modes/career/career.h"
#include "modes/career/career_screen.h"
#include "modes/common/best_run.h"
#include "modes/common/result_widgets.h"
#include "race/game_manager.h"
#include "race/launcher/championship_loader.h"
#include "race/result/game_over_gui.h"
#include "race/result/tip_data.h"
#include "server/analytics.h"
#include "shell/constants.h"
#include "shell/foundation/timer.h"
#include "shell/services/review_handler.h"

using engine::Format;
using engine::Log;

ENGINE_COMPONENT(CareerGameOver);

namespace {

// The fourth level on the map asks for a review, a second after its result opens.
constexpr int kReviewLevel = 3;
constexpr float kReviewDelay = 1;

// The level's mean place, summed time and whether every race was finished.
struct LevelResult {
  int place = 0;
  float time = 0;
  bool finished = true;
};

// Needs every race driven: one without a result would count with place -1. The time of a race
// given up is summed as well.
LevelResult ResultOf(const Career::CareerData& run) {
  LevelResult result;
  std::vector<int> places;
  for (const Career::CareerRace& race : run.Races()) {
    result.time += race.Time();
    result.finished = result.finished && race.Finished();
    places.push_back(race.FinishPlace());
  }
  result.place = CareerGameOver::FinalPlace(places);
  return result;
}

// On the map, once for the run however often it is called.
void BookLevel(const Career::CareerData& run, const LevelResult& result) {
  const int index = run.CurrentCareerIndex();
  // The mark tells a first booking from a repeat. Example: a level with 1 star is won, so the mark
  // is 1 and the level gets 2; on a repeat it is set back to 1 and booked to 2 again, not 3.
  if (const std::optional<int> before = Career::StarsBeforeResult()) {
    // Booked before the app closed, and perhaps written: booked again from what the level held before.
    CareerScreen::RestoreStars(index, *before);
  } else {
    // The mark is on disk before the map changes. The other way round, a close in between would
    // leave a star counted with nothing to undo it by.
    Career::SetStarsBeforeResult(CareerScreen::StarsOf(index));
    engine::Prefs::Save();
  }
  CareerScreen::OnLevelFinished(index, result.finished, result.place, result.time, run.Car(), run.Paint(), run.Wheel());
}

// Once for the run however often it is called; the mark is saved with the wallet.
void PayOnce(const SeriesPrize& prize) {
  if (Career::ResultPaid()) return;
  prize.Pay();
  Career::SetResultPaid();
}

}  // namespace

void CareerGameOver::Describe(engine::Schema<CareerGameOver>& schema) {
  using Self = CareerGameOver;
  schema.Inherit<ResultView>()
      .Inherit<SeriesResult>()
      .Field("summaryTitle", &Self::summaryTitle)
      .Field("finishTitle", &Self::finishTitle)
      .Field("resultText", &Self::resultText)
      .Field("playerPlaceTitle", &Self::playerPlaceTitle)
      .Field("infoText", &Self::infoText)
      .Field("red", &Self::red)
      .Field("yellow", &Self::yellow)
      .Optional("VictoryEffect", &Self::VictoryEffect)
      .Optional("levelStars", &Self::levelStars)
      .Optional("modeIcons", &Self::modeIcons)
      .Optional("modeSprites", &Self::modeSprites)
      .Action("NextButton", &Self::NextButton)
      .Action("FinishCareer", &Self::FinishCareer);
}

bool CareerGameOver::IsNewRecord(float time, bool finished) {
  const auto& best = ChampionshipLoader::PlayerBestRun;
  // Without a stored run, the comparison is given an unfinished one with time 0.
  return BestRun::IsNew(finished, time, best && best->data.finished, best ? best->data.runtime : 0);
}

int CareerGameOver::FinalPlace(const std::vector<int>& places) {
  float sum = 0;
  for (const int place : places) sum += static_cast<float>(place);
  // The list must not be empty. Places 1 and 2 give 1.5 and so 2; places 2 and 3 give 2.5 and also
  // 2.
  const float mean = sum / static_cast<float>(places.size());
  return engine::RoundToInt(mean);
}

float CareerGameOver::PlayersBeaten(int totalStars) {
  // A logarithmic curve, so the first stars count most: 0 stars give 0, raised to 0.001 and shown
  // as 0.1; 32 stars give log10(2), shown as 30.1; from 288 on the value reaches 1, shown as 100.
  const float share = std::log10(static_cast<float>(totalStars) / 320.0f * 10.0f + 1.0f);
  return static_cast<float>(engine::RoundToInt(std::clamp(share, 0.001f, 1.0f) * 1000.0f)) / 10.0f;
}

void CareerGameOver::Show(int rewardExperience) {
  videoRewardExp = rewardExperience;
  // Set before the object wakes, since OnEnable switches it off again while this is false.
  show = true;
  Owner().SetActive(true);
}

void CareerGameOver::OnEnable() {
  if (!show || !Career::Data) return Owner().SetActive(false);
  const std::string title = Career::LevelTitle(Career::Data->CurrentCareerIndex(), GameManager::SelectedDifficulty);
  summaryTitle->SetText(title);
  finishTitle->SetText(title);
  const LevelResult result = ResultOf(*Career::Data);
  finishPlace = result.place;
  finishTime = result.time;
  finished = result.finished;
  // Booked before anything is shown, so the star is kept even if the player never presses on. The
  // finish panel later reads the new star count from the map.
  BookLevel(*Career::Data, result);
  ShowRaces();
  OfferGem();
  if (!ReviewHandler::Instance) ReviewHandler::CreateInstance();
  if (Career::LastCareerLevel() == kReviewLevel) Timer::Invoke(*this, ShowReviewPrompt, kReviewDelay);
}

void CareerGameOver::ShowReviewPrompt() {
  const auto& review = ReviewHandler::Instance;
  if (ReviewHandler::ReviewPromptsShown() <= 0 && review && review->InfoExists()) review->ShowReviewPrompt();
}

// Needs a run in Data with all races driven. The local run refers into Data, so DeleteData has to
// come after its last use.
void CareerGameOver::SettleClosedLevel() {
  const Career::CareerData& run = *Career::Data;
  const LevelResult result = ResultOf(run);
  Log::Info("Career: level {} closed before its end, settled", run.CurrentCareerIndex() + 1);
  BookLevel(run, result);
  PayOnce(LevelPrize(result.place, run.RaceCount()));
  SaveProgress();
  Career::DeleteData();
  // Home's counters took the wallet before it was paid into.
  if (shop_GUI::Instance) shop_GUI::Instance->init_value(false);
}

void CareerGameOver::ShowRaces() {
  summaryPanel->SetActive(true);
  finishPanel->SetActive(false);
  const auto& races = Career::Data->Races();
  std::vector<Race> rows;
  // A race given up has no time to show, as on its own result.
  for (const Career::CareerRace& race : races)
    rows.push_back({race.LevelIndex(), FormatResultTime(race.Finished(), race.Time()), race.FinishPlace()});
  ShowSummary(rows);
  for (int row = 0; row < engine::Count(races) && row < engine::Count(mapNameTexts); ++row) {
    // Counts from the deferred race as 0, so modeSprites has to follow the order of GameMode. Rows
    // without an icon or a sprite are left as they are.
    const int mode = static_cast<int>(races[row].GameMode()) - static_cast<int>(GameMode::DeferredRace);
    if (engine::HasIndex(modeIcons, row) && engine::HasIndex(modeSprites, mode)) {
      modeIcons[row]->SetSprite(modeSprites[mode]);
    }
  }
}

void CareerGameOver::NextButton() {
  // A second press does nothing. This flag guards the open panel only; the mark in the preferences
  // guards the reward over a restart.
  if (std::exchange(paid, true)) return;
  ShowFinishPanel();
}

void CareerGameOver::ShowFinishPanel() {
  summaryPanel->SetActive(false);
  finishPanel->SetActive(true);
  const SeriesPrize prize = LevelPrize(finishPlace, Career::Data->RaceCount());
  PayOnce(prize);
  ShowFinish(prize);
  ReportFinish();
  SaveProgress();
  // The file goes only after SaveProgress. Closed before that, the app finds the run again and
  // settles it by its marks. Data itself stays until Leave.
  EndRunFile();
  if (Won()) UploadStars();
}

SeriesPrize CareerGameOver::LevelPrize(int place, int races) {
  std::string reward = RewardName("ChampionshipPlace", place);
  // A place that the table lacks is paid as the unknown reward: the XP alone.
  if (!MoneyHandler::GetEffect(reward)) reward = "Unknown";
  return SeriesPrize::For(reward, "Career_reward_multiplier", "Career_XP_reward", races);
}

// Goes by the mean place alone, whether or not every race was finished.
bool CareerGameOver::Won() const { return finishPlace <= CareerScreen::maxWinPlace; }

void CareerGameOver::ShowFinish(const SeriesPrize& prize) {
  ShowPrize(finishPlace, prize, CollectedCoins);
  const bool won = Won();
  resultText->SetText(won ? "Victory" : "Failed");
  for (const Label& text : {resultText, playerPlaceText, playerPlaceTitle}) text->SetColor(won ? yellow : red);
  if (VictoryEffect && !won) VictoryEffect->SetActive(false);
  if (levelStars) {
    const CareerScreen::CareerLevel* level = CareerScreen::GetLevel(Career::Data->CurrentCareerIndex());
    levelStars->set_stars(level ? level->stars : 0);
  }
  SetInfoText(won);
}

void CareerGameOver::ReportFinish() const {
  // Index 3 on "hard" at place 2 logs Career_3_finished with the result hard2; with a race given
  // up it is hardDNF.
  const std::string result = finished ? std::to_string(finishPlace) : "DNF";
  Analytics::Log(Format("Career_{0}_finished", Career::Data->CurrentCareerIndex()), "result",
                 GameManager::SelectedDifficulty + result);
}

void CareerGameOver::SaveProgress() {
  engine::Prefs::Save();
  CareerScreen::Save();
}

void CareerGameOver::EndRunFile() {
  engine::Guarded([] { engine::RemoveFile(Career::SavePath()); });
}

void CareerGameOver::UploadStars() { UploadTotal(Constants::CareerRankingID, CareerScreen::TotalStarCount()); }

void CareerGameOver::SetInfoText(bool won) {
  if (!won) return infoText->SetText(TipData::Instance()->GetRandomTip());
  infoText->SetText(Format("You beat {0}% of players!", PlayersBeaten(CareerScreen::TotalStarCount())));
}

void CareerGameOver::Leave() {
  // Before the base class leaves, so that Home finds no run to resume.
  Career::DeleteData();
  ResultView::Leave();
}
