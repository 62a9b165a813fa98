/*
 * Checks weekly challenges from the calendar arithmetic up to the posters on the challenge page.
 * The first tests need only a fixed timing or the challenge assets; those on WeeklyControllerTest
 * run the whole game against scripted rank replies. There the saved active list feeds a pass of
 * the controller, which asks for the rank of closed challenges. A rank with a reward turns the id
 * into a finished record, rank 0 just drops it, and a failed reply leaves it listed for a later
 * pass. Finished records then become posters that are collected or closed.
 */
#include "modes/weekly_challenge/weekly_challenge.h"

#include <mutex>

#include "economy/wallet/money_handler.h"
#include "engine/content/assets.h"
#include "engine/core/paths.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scenes.h"
#include "engine/storage/files.h"
#include "engine/storage/json.h"
#include "engine/storage/prefs.h"
#include "local_server/local_server.h"
#include "modes/common/paint_pools.h"
#include "modes/weekly_challenge/weekly_challenge_controller.h"
#include "modes/weekly_challenge/weekly_challenge_screen.h"
#include "race/game_manager.h"
#include "server/user_manager.h"
#include "shell/game_controller.h"
#include "shell/persistence/generic_save_data.h"
#include "shell/ranking/career_ranking_menu.h"
#include "support/test_game.h"
#include "vehicle/car_controller.h"

namespace {

using engine::Date;
using engine::Prefs;
using local_server::Reply;
using local_server::Request;
using Record = GenericSaveData::WeeklyChallengeRewardData;

// The example of the rules: a cycle of eight weeks from Monday 2021-01-04, and a week-long challenge evaluated on the
// Tuesday of week 2 at noon.
const WeeklyCalendar kCalendar{Date(2021, 1, 4), 8};
// Weeks and days count from 0: week 2 begins on 2021-01-18 and day 1 is Tuesday the 19th. Eight
// weeks later the same evaluation falls on 2021-03-16.
const WeeklyCalendar::Timing kTiming{.evaluationWeek = 2, .evaluationDay = 1, .duration = 7};

// The parsed date is dereferenced unchecked, so the text must be a valid date.
Date At(const char* text) { return *Date::Parse(text); }

TEST(WeeklyCalendar, CountsWeeksAndDaysTowardZero) {
  // 2021-03-12 is 67 days after the start: nine whole weeks and day 4, and week 9 of an eight-week
  // cycle is week 1. Before the start the division truncates, so minus three and a half days gives
  // day -3, not -4.
  const struct {
    const char* now;
    int totalWeeks, currentWeek, currentDay;
  } cases[] = {
      {"2021-01-20T08:00:00", 2, 2, 2},
      {"2021-03-12T09:00:00", 9, 1, 4},
      {"2021-03-15T18:00:00", 10, 2, 0},
      // Three and a half days before the start.
      {"2020-12-31T12:00:00", 0, 0, -3},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.now);
    EXPECT_EQ(kCalendar.TotalWeeks(At(row.now)), row.totalWeeks);
    EXPECT_EQ(kCalendar.CurrentWeek(At(row.now)), row.currentWeek);
    EXPECT_EQ(kCalendar.CurrentDay(At(row.now)), row.currentDay);
  }
}

TEST(WeeklyCalendar, OpensClosesAndNamesTheRunThatItIsIn) {
  const struct {
    const char* now;
    bool open;
    const char* nextEvaluation;
    // The close lies one day after an evaluation and belongs to the latest one reached. On
    // 2021-03-12 it therefore still names 2021-01-20, which is past, and it moves to 2021-03-17 at
    // the moment of the next evaluation.
    const char* close;
    // The total week of the run's evaluation, not of the present moment: 2021-03-12 lies in total
    // week 9, but the run open then is evaluated on 2021-03-16 and carries 10.
    int uploadWeek;
  } cases[] = {
      {"2021-01-20T08:00:00", false, "2021-03-16T12:00:00", "2021-01-20T12:00:00", 2},
      {"2021-03-12T09:00:00", true, "2021-03-16T12:00:00", "2021-01-20T12:00:00", 10},
      {"2021-03-15T18:00:00", true, "2021-03-16T12:00:00", "2021-01-20T12:00:00", 10},
      {"2021-03-16T13:00:00", false, "2021-05-11T12:00:00", "2021-03-17T12:00:00", 10},
      // From the next week on, the closed run keeps its id, so that its board can still be read.
      {"2021-03-23T09:00:00", false, "2021-05-11T12:00:00", "2021-03-17T12:00:00", 10},
      {"2021-04-30T09:00:00", false, "2021-05-11T12:00:00", "2021-03-17T12:00:00", 10},
      // Both bounds are strict: open neither at the evaluation nor exactly a duration before it.
      {"2021-03-16T12:00:00", false, "2021-03-16T12:00:00", "2021-03-17T12:00:00", 10},
      {"2021-03-09T12:00:00", false, "2021-03-16T12:00:00", "2021-01-20T12:00:00", 10},
      {"2021-03-09T12:00:01", true, "2021-03-16T12:00:00", "2021-01-20T12:00:00", 10},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.now);
    const Date now = At(row.now);
    EXPECT_EQ(kCalendar.IsOpen(kTiming, now), row.open);
    EXPECT_EQ(kCalendar.NextEvaluation(kTiming, now), At(row.nextEvaluation));
    // A start is the evaluation less the duration of seven days, here 2021-03-16 less seven, so
    // during an open run the nearest start already lies in the past.
    EXPECT_EQ(kCalendar.NearestStart(kTiming, now), At(row.nextEvaluation) - engine::Duration::FromDays(7));
    EXPECT_EQ(kCalendar.NextClose(kTiming, now), At(row.close));
    EXPECT_EQ(kCalendar.UploadWeek(kTiming, now), row.uploadWeek);
  }
  // During an open run the previous start is that of the run itself, not of the one eight weeks
  // earlier.
  EXPECT_EQ(kCalendar.PreviousStart(kTiming, At("2021-03-12T09:00:00")), At("2021-03-09T12:00:00"));
}

TEST(WeeklyCalendar, KeepsOneChallengeOpenAtEveryMomentOfTheContent) {
  TestGame game;
  // The controller is looked up only after these frames, which give the started game time to
  // create it.
  game.RunFrames(2);
  const auto& controller = WeeklyChallengeController::Instance;
  ASSERT_TRUE(controller);
  const auto& challenges = controller->Challenges();
  const WeeklyCalendar calendar = controller->Calendar();
  EXPECT_LT(calendar.start, Date::Now());
  bool carZeroOften = true;
  int lastForCarZero = 0;
  // Covers two full cycles hour by hour, so that the wrap from the last week to the first is
  // tested too.
  for (int hour = 0; hour < calendar.maxWeeks * 7 * 24 * 2; ++hour) {
    // The half hour keeps the samples off the exact bounds. Both bounds are strict, so a sample
    // right at a noon handover would find the ending and the starting challenge both closed.
    const Date now = calendar.start + engine::Duration::FromHours(hour + 0.5);
    int open = 0;
    bool forCarZero = false;
    for (const auto& challenge : challenges) {
      if (!calendar.IsOpen(challenge->Timing(), now)) continue;
      ++open;
      const auto cars = challenge->GetAllowedCars();
      // Car 0 counts only when the challenge admits it without upgrades: a stored engine level of
      // 0 is level 1 in the rule, hence the comparison with 1.
      forCarZero |= challenge->MinUpgrades() <= 1 && std::ranges::count(cars, 0) > 0;
    }
    ASSERT_GE(open, 1) << now.ToString();
    ASSERT_LE(open, WeeklyChallengeController::maxChallenges) << now.ToString();
    if (forCarZero) lastForCarZero = hour;
    // A new player's car never waits more than two weeks.
    carZeroOften &= hour - lastForCarZero < 14 * 24;
  }
  EXPECT_TRUE(carZeroOften);
}

TEST(WeeklyChallenge, RewardsPlacesByBandAndDrawsGenericItems) {
  EmptyGame game;
  for (const auto& challenge : engine::Assets::LoadAll<WeeklyChallenge>("WeeklyChallenges")) {
    SCOPED_TRACE(challenge->UniqueID());
    // An empty result is never the same as an authored reward, so a missing reward fails here
    // instead of being dereferenced.
    const auto same = [](const std::optional<WeeklyChallenge::Reward>& got, const WeeklyChallenge::Reward& want) {
      return got && got->RewardItem() == want.RewardItem() && got->RewardValue() == want.RewardValue();
    };
    // Places count from 1, and 0 stands for no rank, which earns nothing.
    EXPECT_FALSE(challenge->GetReward(0));
    EXPECT_TRUE(same(challenge->GetReward(1), challenge->Reward1st()));
    EXPECT_TRUE(same(challenge->GetReward(5), challenge->Reward5th()));
    // Places 6 and 10 are the two ends of one band, and 11 opens the last one, which runs up to
    // LastRewardedPlace.
    EXPECT_TRUE(same(challenge->GetReward(6), challenge->Reward10th()));
    EXPECT_TRUE(same(challenge->GetReward(10), challenge->Reward10th()));
    EXPECT_TRUE(same(challenge->GetReward(11), challenge->RewardLast()));
    EXPECT_TRUE(same(challenge->GetReward(challenge->LastRewardedPlace()), challenge->RewardLast()));
    EXPECT_FALSE(challenge->GetReward(challenge->LastRewardedPlace() + 1));

    for (int rank = 1; rank <= 11; ++rank) {
      const auto authored = challenge->GetReward(rank);
      // The fixed reward keeps the authored value and replaces only a generic item, such as
      // LOOTBOX, with a concrete one. Ranks 1 to 11 reach each of the bands checked above.
      const auto fixed = challenge->GetFixedReward(rank);
      ASSERT_TRUE(fixed);
      EXPECT_EQ(fixed->RewardValue(), authored->RewardValue());
      using enum InappItem;
      switch (authored->RewardItem()) {
        case LOOTBOX:
          // The check relies on the order of the enum: the loot boxes must stay together between
          // BRONZELOOTBOX and GOLDLOOTBOX, as must the boosters in the case below.
          EXPECT_TRUE(fixed->RewardItem() >= BRONZELOOTBOX && fixed->RewardItem() <= GOLDLOOTBOX);
          break;
        case GEM:
        case OWNEDCARGEM:
          EXPECT_TRUE(kGemItems.Contains(fixed->RewardItem()));
          break;
        case BOOSTER:
        case UPGRADEBOOSTER:
          EXPECT_TRUE(fixed->RewardItem() >= ENGINEBOOSTER && fixed->RewardItem() <= REVIVEBOOSTER);
          break;
        default:
          // An item that is already concrete must come through unchanged.
          EXPECT_EQ(fixed->RewardItem(), authored->RewardItem());
      }
    }
  }
}

TEST(WeeklyChallenge, AdmitsCarsByTierAndEngineLevel) {
  EmptyGame game;
  const auto scoutCup = engine::Assets::Load<WeeklyChallenge>("WeeklyChallenges/03-scout-cup");
  // The cases below hold only for a challenge tied to one fixed car, so a change of tier in the
  // asset stops the test here.
  ASSERT_EQ(scoutCup->AllowedCars(), CarTier::Fix);
  EXPECT_EQ(scoutCup->GetAllowedCars(), std::vector<int>{scoutCup->FixCar()});
  // Engine levels count from 1 in the rule: stored 0 is 1, stored 9 is 10, the most that this one admits.
  const struct {
    // This is the stored level, one below the level in the rule. MaxUpgrades as a stored value is
    // therefore already one too many, while MaxUpgrades - 1 just passes. Car 1 is refused at any
    // level, because it is not the fixed car.
    int car, engine;
    bool valid;
  } cases[] = {
      {0, 0, true}, {0, scoutCup->MaxUpgrades() - 1, true}, {0, scoutCup->MaxUpgrades(), false}, {1, 0, false}};
  for (const auto& row : cases) {
    Prefs::SetInt("Engine" + std::to_string(row.car), row.engine);
    EXPECT_EQ(scoutCup->IsCarValid(row.car), row.valid) << row.car << " at " << row.engine;
  }
  // The loop left car 0 at the refused level MaxUpgrades, so it has to be lowered before the car
  // can count as valid again.
  Prefs::SetInt("Engine0", 0);
  // One valid car among those owned is enough, wherever it stands in the list.
  EXPECT_TRUE(scoutCup->HasPurchasedValidCars({3, 0}));
  EXPECT_FALSE(scoutCup->HasPurchasedValidCars({1, 2}));
}

TEST(WeeklyChallengeScreen, PutsTheAllowedCarsIntoTwoRowsOfFiveAtMost) {
  // Up to five cars share one row. Above that the cars are halved and the first row takes the odd
  // one, so 7 gives 4 and 3. Beyond ten the rest are left out: 12 still gives 5 and 5.
  const std::pair<int, std::pair<int, int>> cases[] = {{1, {1, 0}}, {5, {5, 0}},  {6, {3, 3}},
                                                       {7, {4, 3}}, {10, {5, 5}}, {12, {5, 5}}};
  for (const auto& [cars, rows] : cases) EXPECT_EQ(WeeklyChallengeScreen::SplitRows(cars), rows) << cars;
}

TEST(PaintPools, AWeeklyPoolDealsAPaintAgainAndNothingForAnUnknownCar) {
  EmptyGame game;
  PaintPools pools({.dealsOnce = false}, 0, 0);
  const auto first = pools.Deal(1, 1);
  ASSERT_TRUE(first);
  std::set<int> dealt;
  // With dealsOnce off a paint stays in the pool, so forty more draws are expected to bring the
  // first one back. Each draw is dereferenced, so the pool must not run dry either.
  for (int i = 0; i < 40; ++i) dealt.insert(*pools.Deal(1, 1));
  EXPECT_TRUE(dealt.contains(*first));
  EXPECT_FALSE(pools.Deal(99, 0));
}

// A player whose saved list names challenges that have closed, against a server whose ranks a test decides.
class WeeklyControllerTest : public testing::Test {
 protected:
  WeeklyControllerTest() {
    for (const auto key : {"PolicyAccepted", "tutorial show", "is_first_bonus aa", "UpgradeTutorialPanelShown"})
      Prefs::SetInt(key, 1);
    Prefs::SetString("UserName", "Ana");
    Prefs::SetInt("PlayerLevel", 30);
    Prefs::SetInt("BundleID", 426);
    // The handler shares ranks and asked with the test body, so both sides take the mutex. A rank
    // request is logged before its reply is looked up, so it counts even when the test has set no
    // rank for it.
    game.Server().Intercept([this](const Request& request) -> std::optional<Reply> {
      const std::scoped_lock lock(mutex);
      if (!request.target.starts_with("/ranks/WeeklyChallenge")) return std::nullopt;
      asked.push_back(request.target);
      for (const auto& [id, reply] : ranks) {
        // The dashes make the id match as a whole, so that C1 is not found in a target that names
        // C10.
        if (engine::Contains(request.target, "-" + id + "-")) return reply;
      }
      return std::nullopt;
    });
  }

  // Replaces an earlier reply for the same id, which lets a test turn a failing rank into an
  // answered one between two passes.
  void Rank(const std::string& id, Reply reply) {
    const std::scoped_lock lock(mutex);
    ranks[id] = std::move(reply);
  }
  // Doubled braces are literal ones for Format, so rank 7 gives {"rank": 7, "total": 150, "ranks":
  // []}.
  static Reply Ranked(int rank) { return {200, engine::Format(R"({{"rank": {}, "total": 150, "ranks": []}})", rank)}; }
  // Searches for the text exactly as given, so callers pass the id with its dashes, "-C8-", while
  // Rank takes the bare "C8".
  int Asked(const std::string& id) {
    const std::scoped_lock lock(mutex);
    return static_cast<int>(
        std::ranges::count_if(asked, [&](const auto& target) { return engine::Contains(target, id); }));
  }
  // Ids come in the order of the records, and the tests compare that order too.
  static std::vector<std::string> Finished() {
    std::vector<std::string> ids;
    for (const Record& record : GameManager::GenericSave().FinishedChallenges()) ids.push_back(record.ChallengeID());
    return ids;
  }
  // Waits only for a pass that is already running. After UpdateChallenges the tests run a frame
  // first, so that the new pass has begun before its end is awaited.
  void Settle() {
    game.WaitUntil([] { return !WeeklyChallengeController::Instance->IsUpdatingRewards(); }, "the pass");
    game.RunFrames(3);
  }

  std::mutex mutex;
  std::map<std::string, Reply> ranks;
  std::vector<std::string> asked;
  // Declared last so that it is destroyed first: the server's handler uses the mutex, the ranks
  // and the log above, which must outlive it.
  TestGame game;
};

// C8 and C4 closed before the game's clock, 2026-03-04; C1 is open then.
TEST_F(WeeklyControllerTest, AClosedChallengeIsRewardedOnceAndOneThatGotNoAnswerWaitsInTheList) {
  GameManager::GenericSave().SetActiveChallengeIDs({"C8", "C4"});
  Rank("C8", Ranked(7));
  // An error status is no answer. The id must stay in the active list, unlike one that is answered
  // with rank 0.
  Rank("C4", {503, R"({"error": "down"})"});
  game.WaitForScene("Home");
  game.WaitUntil([] { return Finished() == std::vector<std::string>{"C8"}; }, "the reward", 30);
  Settle();

  const Record& record = GameManager::GenericSave().FinishedChallenges().front();
  EXPECT_EQ(record.Rank(), 7);
  EXPECT_EQ(record.RewardItem(), InappItem::SHIELDBOOSTER);
  EXPECT_EQ(record.RewardValue(), 3);
  EXPECT_EQ(Record(record).UploadID(), "WeeklyChallenge-release-C8-8");
  // C8 has left the list for its record, C4 still waits for an answer, and the open C1 has been
  // added by the controller.
  EXPECT_EQ(GameManager::GenericSave().ActiveChallengeIDs(), (std::vector<std::string>{"C1", "C4"}));

  // Later passes ask for C4 alone, until it has an answer; nothing is ever recorded twice.
  for (int pass = 0; pass < 3; ++pass) {
    WeeklyChallengeController::Instance->UpdateChallenges();
    game.RunFrames();
    Settle();
  }
  Rank("C4", Ranked(12));
  WeeklyChallengeController::Instance->UpdateChallenges();
  game.RunFrames();
  // Asked for while the pass before it may still be waiting for C4. It must see the record that
  // pass makes and not ask again.
  WeeklyChallengeController::Instance->UpdateChallenges();
  Settle();
  EXPECT_EQ(Finished(), (std::vector<std::string>{"C8", "C4"}));
  EXPECT_EQ(GameManager::GenericSave().ActiveChallengeIDs(), std::vector<std::string>{"C1"});
  EXPECT_EQ(Asked("-C8-"), 1);
  // One ask in the first pass, three in the loop and one that is answered make five.
  EXPECT_EQ(Asked("-C4-"), 5);
}

// Rank 0: the player had no run that counted. A weekend challenge such as C9 closes with no other opening, so the
// pass is all that can take it off the list: it leaves as a rewarded one does, unpaid, and is not asked about again.
TEST_F(WeeklyControllerTest, AClosedChallengeRankedZeroLeavesTheListAndIsNotAskedAgain) {
  game.WaitForScene("Home");
  game.WaitUntil([] { return !GameManager::GenericSave().ActiveChallengeIDs().empty(); }, "the open challenge", 30);
  Settle();
  ASSERT_EQ(GameManager::GenericSave().ActiveChallengeIDs(), std::vector<std::string>{"C1"});
  // Set only after the first pass has settled, so that the pass started by loading Home again is
  // the one that finds C9.
  GameManager::GenericSave().SetActiveChallengeIDs({"C1", "C9"});
  Rank("C9", Ranked(0));
  engine::Scenes::Load("Home");
  game.WaitUntil([&] { return Asked("-C9-") == 1; }, "the ask", 30);
  Settle();
  EXPECT_TRUE(Finished().empty());
  EXPECT_EQ(GameManager::GenericSave().ActiveChallengeIDs(), std::vector<std::string>{"C1"});

  engine::Scenes::Load("Home");
  // Gives an unwanted second ask time to reach the server before the count is checked.
  game.Wait(2);
  Settle();
  EXPECT_EQ(Asked("-C9-"), 1);
}

// A rank that got no answer is asked for again a minute later, without the player doing anything.
TEST_F(WeeklyControllerTest, AClosedChallengeWithoutAnAnswerIsAskedAgainAMinuteLater) {
  GameManager::GenericSave().SetActiveChallengeIDs({"C4"});
  Rank("C4", {503, R"({"error": "down"})"});
  game.WaitForScene("Home");
  game.WaitUntil([&] { return Asked("-C4-") == 1; }, "the first ask", 30);
  Settle();
  // The answer is ready from here on, but the test calls no update, so only the controller's own
  // retry can fetch it.
  Rank("C4", Ranked(12));
  game.Wait(30);
  EXPECT_TRUE(Finished().empty());
  // The 30 seconds before and up to 40 here make 70, enough for a retry after one minute, while
  // the empty list above shows that it did not come early.
  game.WaitUntil([] { return Finished() == std::vector<std::string>{"C4"}; }, "the second ask", 40);
  EXPECT_EQ(Asked("-C4-"), 2);
}

// C1 is open: a focus change between two replies must not make it look closed. A pass asked for during another starts
// after it, and sees its records.
TEST_F(WeeklyControllerTest, APassDecidesBeforeItAsksAndTheNextOneSeesItsRecords) {
  GameManager::GenericSave().SetActiveChallengeIDs({"C8", "C4", "C1"});
  Rank("C8", Ranked(7));
  Rank("C4", Ranked(30));
  game.WaitForScene("Home");
  // Stops at the first request, so that the new pass and the focus change below fall into the
  // middle of the running one.
  game.WaitUntil([&] { return Asked("-C8-") == 1; }, "the first request");
  WeeklyChallengeController::Instance->UpdateChallenges();
  engine::Runtime::SetFocus(false);
  engine::Runtime::SetFocus(true);
  game.WaitUntil([] { return Finished().size() == 2; }, "the rewards", 30);
  Settle();
  // Leaves room for the pass that was queued behind the first, so that its requests would show in
  // the counts.
  game.Wait(3);
  Settle();
  EXPECT_EQ(Finished(), (std::vector<std::string>{"C8", "C4"}));
  EXPECT_EQ(Asked("-C1-"), 0);
  EXPECT_EQ(Asked("-C8-"), 1);
  EXPECT_EQ(Asked("-C4-"), 1);
}

TEST_F(WeeklyControllerTest, PostersCloseWhatHoldsNothingCollectOnceAndShowTheBoardOfTheRunRewarded) {
  auto& records = GameManager::GenericSave().FinishedChallenges();
  // A reward of 0 leaves nothing to collect, so this poster offers Close. The second record has
  // 500 coins and names a challenge that does not exist. Posters are numbered in the order of the
  // records.
  records.emplace_back("C8", 150, InappItem::GOLD, 0, "WeeklyChallenge-release-C8-8");
  records.emplace_back("Gone", 3, InappItem::COIN, 500, "WeeklyChallenge-release-Gone-4");
  game.WaitForScene("Home");
  game.Do("wait no \"CONNECTING\"");
  game.Do("tap \"CHALLENGE\"");
  game.Do("wait \"Better luck next time!\"");
  game.Do("expect \"RANK: 150\"");
  game.Do("expect \"Gone\"");
  game.Do("expect \"You have earned a reward!\"");

  game.Do("tap RewardPoster0/Ranking");
  game.Wait(1);
  // The board is the one of the stored upload id, so it shows the run that was rewarded and not a
  // later run of the same challenge.
  EXPECT_EQ(CareerRankingMenu::levelID, "WeeklyChallenge-release-C8-8");
  game.Do("key Escape");
  game.Wait(1);

  // Read before collecting, so that the later checks see exactly one payment of 500, also after
  // the other poster is closed.
  const int coins = MoneyHandler::Coins();
  game.Do("tap RewardPoster1/Collect");
  game.Do("wait \"REWARD EARNED\"");
  game.Do("tap ChallengeReward/Collect");
  game.Wait(1);
  EXPECT_EQ(MoneyHandler::Coins(), coins + 500);
  // Its challenge is gone, so once collected there is nothing to wait for.
  EXPECT_EQ(Finished(), std::vector<std::string>{"C8"});
  game.Do("expect no \"Gone\"");

  game.Do("tap RewardPoster0/Close");
  game.Wait(1);
  EXPECT_TRUE(Finished().empty());
  game.Do("wait \"DETAILS\"");
  EXPECT_EQ(MoneyHandler::Coins(), coins + 500);
}

TEST_F(WeeklyControllerTest, AnOldVersionOfTheAppIsAskedToUpdate) {
  // Written before the first wait lets the game run, so that the configuration is there when the
  // game asks for it.
  engine::WriteFile(engine::Paths::Data() / "server" / "remote-config.json", R"({"Challenge_min_version": "999"})");
  game.WaitForScene("Home");
  game.Do("wait no \"CONNECTING\"");
  // Gives the call for attention time to appear, as its absence right after connecting would prove
  // little.
  game.Wait(2);
  game.Do("expect no ChallengeAttention/Call");
  game.Do("tap \"CHALLENGE\"");
  game.Do("wait \"Update the game to take part!\"");
  game.Do("expect no \"DETAILS\"");
}

TEST_F(WeeklyControllerTest, NeitherAFocusChangeNorACloseAfterTheEndMakesTheRaceTimeUp) {
  game.WaitForScene("Home");
  for (const char* step : {"wait no \"CONNECTING\"", "tap \"CHALLENGE\"", "tap \"DETAILS\"", "wait \"START\"",
                           "tap \"START\"", "wait \"PAINT SHOP\"", "tap \"START\"", "tap \"RACE!\"", "wait \"GO!\""}) {
    game.Do(step);
  }
  game.Do("focus off");
  game.Do("focus on");
  // Regaining focus must not leave the race clock marked as initialized.
  EXPECT_FALSE(game_controller::TimeInitialized);
  game.Wait(0.5);
  EXPECT_FALSE(GameManager::RaceEnded());

  // A finished car is not dead; then the challenge closes.
  game.Do("drive");
  game.Do("wait \"CHALLENGE RUN\"");
  ASSERT_TRUE(CarController::Instance->ReachedFinishLine());
  // Six days take the clock past the end of C1. The check of its time frame below confirms this,
  // since otherwise the rest would pass without testing anything.
  game.Do("clock +6d");
  game.Wait(25);
  EXPECT_FALSE(WeeklyChallengeController::Instance->GetChallenge("C1")->IsInsidePlayableTimeFrame());
  EXPECT_FALSE(CarController::Instance->IsDead());
  EXPECT_FALSE(game.HasLogged("player time up"));
  game.Do("expect \"CHALLENGE RUN\"");
}

TEST_F(WeeklyControllerTest, ABestRunThatCannotBeReadStillShowsItsTime) {
  // Only the recording inside is unreadable. The fields around it, finished and the runtime of
  // 12.5 seconds, are still valid.
  const std::string broken =
      R"({"id": "r1", "user": {"id": "u", "username": "ana", "data": {"name": "Ana", "cars": []}}, "data": {"platform": "x", "data": "not Base64!", "finished": true, "car": 3,
      "engine": 0, "control": 0, "runtime": 12.5}})";
  game.Server().Intercept([&](const Request& request) -> std::optional<Reply> {
    // Only reads of the championship get the broken run; other methods, such as an upload of the
    // run driven here, are not answered by this handler.
    if (request.method == "GET" && request.target.starts_with("/championships/")) return Reply{200, broken};
    return std::nullopt;
  });
  game.WaitForScene("Home");
  for (const char* step : {"wait no \"CONNECTING\"", "tap \"CHALLENGE\"", "tap \"DETAILS\"", "wait \"START\"",
                           "tap \"START\"", "wait \"PAINT SHOP\"", "tap \"START\"", "tap \"RACE!\"", "wait \"GO!\"",
                           "drive", "wait \"CHALLENGE RUN\"", "wait 1"}) {
    game.Do(step);
  }
  // 12.5 seconds are 12 seconds and 50 hundredths, taken from the runtime field and not from the
  // recording.
  game.Do("expect \"00:12:50\"");
  game.Do("expect no \"NEW RECORD!\"");
  game.ExpectError("Base64");
}

}  // namespace
