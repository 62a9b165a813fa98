// A game killed or closed on a result screen of a chained race, or while a prize is owed: the race keeps its result,
// the next launch goes on with the race after it or pays what the series' end would have paid, and nothing is paid
// twice. The fortune wheel's spin is the same: spent and paid as one.

#include "dev/process.h"
#include "economy/counters/shop_gui.h"
#include "economy/rewards/spinning_wheel_screen.h"
#include "economy/wallet/money_handler.h"
#include "engine/core/text.h"
#include "engine/storage/files.h"
#include "engine/ui/text.h"
#include "modes/career/career.h"
#include "modes/career/career_game_over.h"
#include "modes/career/career_screen.h"
#include "modes/common/series_result.h"
#include "modes/quick_tour/quick_tour.h"
#include "modes/quick_tour/quick_tour_game_over.h"
#include "shell/persistence/binary_serializer.h"
#include "support/holdings.h"
#include "support/test_game.h"
#include "vehicle/skills/skill_card.h"

namespace {

namespace fs = std::filesystem;

// The wallet, and the clock that the next launch starts from.
struct Balances {
  int coins = 0;
  int golds = 0;
  int experience = 0;
  int64_t clock = 0;

  static Balances Now() {
    return {MoneyHandler::Coins(), MoneyHandler::Golds(), MoneyHandler::Experience(), engine::Date::UtcNow().Ticks()};
  }
  static Balances From(const std::string& text) {
    const std::vector<std::string> words = engine::Split(text, ' ');
    return {engine::ParseInt(words.at(0)).value(), engine::ParseInt(words.at(1)).value(),
            engine::ParseInt(words.at(2)).value(), engine::ParseInt64(words.at(3)).value()};
  }
  std::string Text() const { return engine::Format("{} {} {} {}", coins, golds, experience, clock); }
  std::string Wallet() const { return engine::Format("{} coins, {} bars, {} XP", coins, golds, experience); }
  Balances Plus(const SeriesPrize& prize) const {
    return {coins + prize.coins, golds + prize.golds, experience + prize.experience, clock};
  }
};

std::string HoldingsText(const std::map<InappItem, int>& held) {
  std::string text;
  for (const auto& [item, amount] : held) text += engine::Format("{} {}\n", static_cast<int>(item), amount);
  return text;
}

std::map<InappItem, int> HoldingsFrom(const std::string& text) {
  std::map<InappItem, int> held;
  for (const std::string& line : engine::Split(text, '\n')) {
    const std::vector<std::string> words = engine::Split(line, ' ');
    if (words.size() == 2) held[InappItem(engine::ParseInt(words[0]).value())] = engine::ParseInt(words[1]).value();
  }
  return held;
}

class ClosedOnAResult : public testing::Test {
 protected:
  // A launch on the player's folder that plays, then ends on the spot as a kill does. A failed step fails the test.
  void PlayAndKill(const std::function<void(dev::Game&)>& play) {
    killed = Balances::From(dev::RunInChild([&]() -> std::string {
      dev::Game game(Options());
      Prepare(game);
      play(game);
      game.ThrowUnexpectedErrors();
      dev::AbandonJob(Balances::Now().Text());
    }));
  }

  // As PlayAndKill, or closed in good order: the window closed, the game quits.
  void PlayAndClose(const std::function<void(dev::Game&)>& play, bool inGoodOrder) {
    if (!inGoodOrder) return PlayAndKill(play);
    killed = Balances::From(dev::RunInChild([&]() -> std::string {
      dev::Game game(Options());
      Prepare(game);
      play(game);
      game.Do("focus off");
      const std::string balances = Balances::Now().Text();
      game.Quit();
      game.ThrowUnexpectedErrors();
      return balances;
    }));
  }

  // Inside a launch: keeps a data file as it is now, and the wallet, for what comes after.
  void Keep(const char* name) const {
    fs::copy_file(folder.Path() / name, kept.Path() / name, fs::copy_options::overwrite_existing);
  }
  void KeepBalances() const { engine::WriteFile(kept.Path() / "balances", Balances::Now().Text()); }
  Balances KeptBalances() const { return Balances::From(engine::ReadFile(kept.Path() / "balances")); }
  // Puts a kept file back, as a kill a moment before it was written or removed would have left it.
  void PutBack(const char* name) const {
    fs::copy_file(kept.Path() / name, folder.Path() / name, fs::copy_options::overwrite_existing);
  }
  template <class Record>
  Record KeptRecord(const char* name) const {
    std::optional<Record> record = BinarySerializer::Deserialize<Record>(kept.Path() / name);
    if (!record) throw engine::Error("the kept {} holds nothing", name);
    return *record;
  }

  // At Home: its top bar shows the wallet as it is, paid into at the launch or not.
  static void ExpectTopBarShowsTheWallet() {
    ASSERT_TRUE(shop_GUI::Instance);
    EXPECT_EQ(shop_GUI::Instance->coin_txt->GetText(), MoneyHandler::FormatMoney(MoneyHandler::Coins()));
    EXPECT_EQ(shop_GUI::Instance->gold_txt->GetText(), MoneyHandler::FormatMoney(MoneyHandler::Golds()));
  }

  // A launch after the last one, with the wallet as it is at Home.
  static void ExpectWallet(const Balances& expected) {
    EXPECT_EQ(Balances::Now().Wallet(), expected.Wallet());
    ExpectTopBarShowsTheWallet();
  }

  // In a launch after a kill: the wallet is the one that the kill left.
  void ExpectNothingPaid() const {
    if (const Balances now = Balances::Now(); now.Wallet() != killed.Wallet()) {
      throw engine::Error("killed with {}, launched with {}", killed.Wallet(), now.Wallet());
    }
  }

  static void Do(dev::Game& game, std::initializer_list<const char*> steps) {
    for (const char* step : steps) game.Do(step);
  }

  template <class Record>
  Record Stored(const char* name) const {
    std::optional<Record> record = BinarySerializer::Deserialize<Record>(folder.Path() / name);
    if (!record) throw engine::Error("{} holds nothing", name);
    return *record;
  }
  bool Exists(const char* name) const { return fs::exists(folder.Path() / name); }

  dev::GameOptions Options() const {
    dev::GameOptions options{.dataFolder = folder.Path()};
    if (killed.clock) options.start = engine::Date(killed.clock, engine::Date::Kind::Utc);
    return options;
  }

  // Level 5's stars in the stored map; -1 for no record, and a failure for two.
  int StoredStars() const {
    const auto levels = Stored<CareerScreen::CareerData>("Career.dat").levels;
    EXPECT_LE(std::ranges::count(levels, 4, &CareerScreen::CareerLevel::careerIndex), 1);
    const auto level = std::ranges::find(levels, 4, &CareerScreen::CareerLevel::careerIndex);
    return level == levels.end() ? -1 : level->stars;
  }

  Balances killed;
  dev::TemporaryFolder kept;

 private:
  // A player past every tutorial, with money, whose level 4 is won: level 5, of two races, is open.
  static void Prepare(dev::Game& game) {
    Do(game, {"pref int PolicyAccepted 1", "pref text UserName Ana", "pref int \"tutorial show\" 1",
              "pref int \"is_first_bonus aa\" 1", "pref int TimesRewarded 1", "pref text LastRewardDate 0",
              "pref int RaceTutorialShown 1", "pref int TimeTrialTutorialShown 1", "pref int LmsTutorialShown 1",
              "pref int UpgradeTutorialPanelShown 1", "pref int UpgradeTutorialPointerShown 1",
              "pref int ShownGratsLevel0 1", "pref int PlayerLevel 30", "offers seen", "ads unavailable"});
    game.ExpectError("no ad is available");
    if (!CareerScreen::GetLevel(3)) CareerScreen::OnLevelFinished(3, true, 1, 60, 0, 0, 0);
  }

  dev::TemporaryFolder folder;
};

TEST_F(ClosedOnAResult, ACareerRaceIsNotDrivenAgainAndTheLevelPaysOnce) {
  PlayAndKill([](dev::Game& game) {
    Do(game, {"pref int Coins 500000", "pref int Bars 500", "wait scene Home", "wait no \"CONNECTING\"",
              "tap \"CAREER\"", "wait 1", "reveal Levels/Level5", "tap Levels/Level5", "tap \"START\"", "tap \"RACE!\"",
              "wait \"Race 1/2\"", "drive", "wait \"NEXT\""});
  });
  const Career::CareerData first = Stored<Career::CareerData>("CareerRaces");
  EXPECT_GE(first.Races()[0].FinishPlace(), 1);
  EXPECT_GT(first.Races()[0].Time(), 0);

  PlayAndKill([this](dev::Game& game) {
    Do(game, {"wait \"Race 2/2\""});
    ExpectNothingPaid();
    Do(game, {"drive", "wait \"NEXT\""});
  });
  const Career::CareerData second = Stored<Career::CareerData>("CareerRaces");
  EXPECT_EQ(second.Races()[0].FinishPlace(), first.Races()[0].FinishPlace());
  EXPECT_EQ(second.Races()[0].Time(), first.Races()[0].Time());
  EXPECT_GE(second.Races()[1].FinishPlace(), 1);

  // After the last race, the level's reward is paid at the next launch, and the player is at Home.
  EXPECT_EQ(StoredStars(), -1);
  TestGame game(Options());
  game.ExpectError("no ad is available");
  Do(game,
     {"offers seen", "ads unavailable", "wait scene Home", "wait 2", "expect scene Home", "expect no \"Race 2/2\""});
  EXPECT_FALSE(Career::Data);
  EXPECT_FALSE(Exists("CareerRaces"));
  const int place = CareerGameOver::FinalPlace({second.Races()[0].FinishPlace(), second.Races()[1].FinishPlace()});
  ExpectWallet(killed.Plus(SeriesPrize::For(SeriesResult::RewardName("ChampionshipPlace", place),
                                            "Career_reward_multiplier", "Career_XP_reward", 2)));
  EXPECT_EQ(StoredStars(), place <= CareerScreen::maxWinPlace ? 1 : 0);
}

TEST_F(ClosedOnAResult, ATourRaceIsNotDrivenAgain) {
  PlayAndKill([](dev::Game& game) {
    Do(game, {"wait scene Home", "wait no \"CONNECTING\"", "tap \"QUICK TOUR\"",
              "wait \"Race against other players in\"", "tap Board/Page/Starts/Free", "wait \"START\"", "tap \"START\"",
              "wait \"GO!\"", "drive", "wait \"QUICK TOUR 1/3\""});
  });
  EXPECT_TRUE(Stored<QuickTour::QuickTourData>("QuickTour").levels[0].finished);

  for (const char* next : {"wait \"QUICK TOUR 2/3\"", "wait \"QUICK TOUR 3/3\""}) {
    PlayAndKill([&](dev::Game& game) {
      Do(game, {"wait \"GO!\""});
      ExpectNothingPaid();
      Do(game, {"drive", next});
    });
  }
  EXPECT_TRUE(Stored<QuickTour::QuickTourData>("QuickTour").IsQuickTourFinished());

  // The last race ends the tour, and its prize is paid.
  const QuickTour::QuickTourData tour = Stored<QuickTour::QuickTourData>("QuickTour");
  TestGame game(Options());
  game.ExpectError("no ad is available");
  Do(game, {"offers seen", "ads unavailable", "wait scene Home", "wait 2"});
  EXPECT_TRUE(game.HasLogged("Quick Tour finished, data deleted."));
  EXPECT_FALSE(Exists("QuickTour"));
  int sum = 0;
  for (const auto& level : tour.levels) sum += level.finishPlace;
  ExpectWallet(killed.Plus(QuickTour::PrizeFor(QuickTourGameOver::GetFinalPlace(sum).reward)));
}

// Where a player leaves after a series' last race, and the files that a kill a moment later, in the same frame, would
// have left as they were on that race's result.
struct Closing {
  const char* name;
  // From the last race's result.
  std::vector<const char*> steps;
  bool inGoodOrder = false;
  std::vector<const char*> putBack = {};
};

void PrintTo(const Closing& closing, std::ostream* out) { *out << closing.name; }

class CareerLevelClosed : public ClosedOnAResult, public testing::WithParamInterface<Closing> {};

TEST_P(CareerLevelClosed, PaysTheLevelOnceAndGoesHome) {
  PlayAndClose(
      [this](dev::Game& game) {
        Do(game, {"pref int Coins 500000", "pref int Bars 500", "wait scene Home", "wait no \"CONNECTING\"",
                  "tap \"CAREER\"", "wait 1", "reveal Levels/Level5", "tap Levels/Level5", "tap \"START\"",
                  "tap \"RACE!\"", "wait \"Race 1/2\"", "drive", "wait \"NEXT\"", "tap \"NEXT\"", "wait \"Race 2/2\"",
                  "drive", "wait \"NEXT\""});
        KeepBalances();
        Keep("CareerRaces");
        Keep("Career.dat");
        for (const char* step : GetParam().steps) game.Do(step);
      },
      GetParam().inGoodOrder);
  for (const char* name : GetParam().putBack) PutBack(name);
  const auto run = KeptRecord<Career::CareerData>("CareerRaces");
  const int place = CareerGameOver::FinalPlace({run.Races()[0].FinishPlace(), run.Races()[1].FinishPlace()});

  for (int launch = 0; launch < 2; ++launch) {
    SCOPED_TRACE(launch);
    TestGame game(Options());
    game.ExpectError("no ad is available");
    Do(game,
       {"offers seen", "ads unavailable", "wait scene Home", "wait 2", "expect scene Home", "expect no \"Race 2/2\""});
    EXPECT_FALSE(Career::Data);
    EXPECT_FALSE(Exists("CareerRaces"));
    ExpectWallet(KeptBalances().Plus(SeriesPrize::For(SeriesResult::RewardName("ChampionshipPlace", place),
                                                      "Career_reward_multiplier", "Career_XP_reward", 2)));
    EXPECT_EQ(StoredStars(), place <= CareerScreen::maxWinPlace ? 1 : 0);
  }
}

const std::vector<const char*> kToTheSummary = {"tap \"NEXT\"", "wait \"Level 5 - \""};
const std::vector<const char*> kToTheFinish = {"tap \"NEXT\"", "wait \"Level 5 - \"", "tap \"NEXT\"",
                                               "wait \"YOUR PLACE\""};

INSTANTIATE_TEST_SUITE_P(
    Where, CareerLevelClosed,
    testing::Values(Closing{"OnTheSummary", kToTheSummary}, Closing{"OnTheSummaryInGoodOrder", kToTheSummary, true},
                    // The stars were kept as booked, the map not yet written.
                    Closing{"OnTheSummaryBeforeTheMapIsWritten", kToTheSummary, false, {"Career.dat"}},
                    Closing{"OnTheFinishPanel", kToTheFinish},
                    // The reward was paid and kept, the run not yet ended.
                    Closing{"AfterThePrizeBeforeTheRunEnds", kToTheFinish, false, {"CareerRaces"}}),
    [](const auto& info) { return std::string(info.param.name); });

class TourClosed : public ClosedOnAResult, public testing::WithParamInterface<Closing> {};

TEST_P(TourClosed, PaysTheTourOnceAndGoesHome) {
  PlayAndClose(
      [this](dev::Game& game) {
        Do(game,
           {"wait scene Home", "wait no \"CONNECTING\"", "tap \"QUICK TOUR\"", "wait \"Race against other players in\"",
            "tap Board/Page/Starts/Free", "wait \"START\"", "tap \"START\"", "wait \"GO!\"", "drive",
            "wait \"QUICK TOUR 1/3\"", "tap \"NEXT\"", "wait \"GO!\"", "drive", "wait \"QUICK TOUR 2/3\"",
            "tap \"NEXT\"", "wait \"GO!\"", "drive", "wait \"QUICK TOUR 3/3\""});
        KeepBalances();
        Keep("QuickTour");
        for (const char* step : GetParam().steps) game.Do(step);
      },
      GetParam().inGoodOrder);
  int sum = 0;
  for (const auto& level : KeptRecord<QuickTour::QuickTourData>("QuickTour").levels) sum += level.finishPlace;

  for (int launch = 0; launch < 2; ++launch) {
    SCOPED_TRACE(launch);
    TestGame game(Options());
    game.ExpectError("no ad is available");
    Do(game, {"offers seen", "ads unavailable", "wait scene Home", "wait 2", "expect scene Home"});
    EXPECT_FALSE(Exists("QuickTour"));
    ExpectWallet(KeptBalances().Plus(QuickTour::PrizeFor(QuickTourGameOver::GetFinalPlace(sum).reward)));
  }
}

const std::vector<const char*> kToTheTourSummary = {"tap \"NEXT\"", "wait \"TOUR SUMMARY\""};

INSTANTIATE_TEST_SUITE_P(
    Where, TourClosed,
    testing::Values(Closing{"OnTheLastResultInGoodOrder", {}, true}, Closing{"OnTheSummary", kToTheTourSummary},
                    Closing{"OnTheSummaryInGoodOrder", kToTheTourSummary, true},
                    // Paid, and the tour not yet deleted.
                    Closing{"OnTheFinishPanel",
                            {"tap \"NEXT\"", "wait \"TOUR SUMMARY\"", "tap \"NEXT\"", "wait \"TOUR COMPLETE\""}}),
    [](const auto& info) { return std::string(info.param.name); });

class WheelClosed : public ClosedOnAResult, public testing::WithParamInterface<Closing> {};

// The spin is spent at once, and its prize paid once: at its end, or at the next launch.
TEST_P(WheelClosed, PaysItsSpinOnce) {
  PlayAndClose(
      [this](dev::Game& game) {
        Do(game, {"wait scene Home", "wait no \"CONNECTING\"", "tap WheelButton", "wait \"SPIN FREE\""});
        engine::WriteFile(kept.Path() / "holdings", HoldingsText(Holdings()));
        for (const char* step : GetParam().steps) game.Do(step);
      },
      GetParam().inGoodOrder);
  const std::map<InappItem, int> before = HoldingsFrom(engine::ReadFile(kept.Path() / "holdings"));

  std::map<InappItem, int> gained;
  for (int launch = 0; launch < 2; ++launch) {
    SCOPED_TRACE(launch);
    TestGame game(Options());
    game.ExpectError("no ad is available");
    Do(game, {"offers seen", "ads unavailable", "wait scene Home", "wait 2"});
    ExpectTopBarShowsTheWallet();
    Do(game, {"tap WheelButton", "wait 1", "expect \"FREE SPIN IN\"", "expect no \"SPIN FREE\""});
    if (launch == 0) gained = Gained(before);
    ASSERT_EQ(gained.size(), 1u);
    EXPECT_EQ(Gained(before), gained);
    const auto& cards = SpinningWheelScreen::Instance->Cards();
    EXPECT_TRUE(std::ranges::any_of(cards,
                                    [&](const auto& card) {
                                      return card->item == gained.begin()->first &&
                                             card->amount == gained.begin()->second;
                                    }))
        << "no card pays " << gained.begin()->second << " of " << static_cast<int>(gained.begin()->first);
  }
}

INSTANTIATE_TEST_SUITE_P(Where, WheelClosed,
                         testing::Values(Closing{"InTheSpin", {"tap \"SPIN FREE\"", "wait 1.5"}},
                                         Closing{"InTheSpinInGoodOrder", {"tap \"SPIN FREE\"", "wait 1.5"}, true},
                                         Closing{"OnThePrize", {"tap \"SPIN FREE\"", "wait \"YOU WON!\""}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
