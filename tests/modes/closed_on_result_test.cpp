// A game killed on a result screen of a chained race: the race keeps its result, the next launch goes on with the race
// after it, and nothing is paid twice.

#include "dev/process.h"
#include "economy/wallet/money_handler.h"
#include "engine/core/text.h"
#include "modes/career/career.h"
#include "modes/career/career_screen.h"
#include "modes/quick_tour/quick_tour.h"
#include "shell/persistence/binary_serializer.h"
#include "support/test_game.h"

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
};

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

  Balances killed;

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

  // After the last race, the level's own result is where it is paid: its race is driven again until then.
  PlayAndKill([this](dev::Game& game) {
    Do(game, {"wait \"Race 2/2\""});
    ExpectNothingPaid();
    Do(game, {"drive", "wait \"NEXT\"", "tap \"NEXT\"", "wait \"Level 5 - \"", "tap \"NEXT\"", "wait \"YOUR PLACE\""});
  });
  EXPECT_FALSE(Exists("CareerRaces"));
  const auto stars = [this] {
    const auto levels = Stored<CareerScreen::CareerData>("Career.dat").levels;
    const auto level = std::ranges::find(levels, 4, &CareerScreen::CareerLevel::careerIndex);
    return level == levels.end() ? -1 : level->stars;
  };
  const int won = stars();

  TestGame game(Options());
  game.ExpectError("no ad is available");
  Do(game, {"offers seen", "ads unavailable", "wait scene Home", "wait 2"});
  EXPECT_FALSE(Career::Data);
  EXPECT_EQ(MoneyHandler::Coins(), killed.coins);
  EXPECT_EQ(MoneyHandler::Golds(), killed.golds);
  EXPECT_EQ(stars(), won);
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

  // The last race ends the tour.
  TestGame game(Options());
  game.ExpectError("no ad is available");
  Do(game, {"offers seen", "ads unavailable", "wait scene Home", "wait 2"});
  EXPECT_TRUE(game.HasLogged("Quick Tour finished, data deleted."));
  EXPECT_FALSE(Exists("QuickTour"));
  EXPECT_EQ(MoneyHandler::Coins(), killed.coins);
}

}  // namespace
