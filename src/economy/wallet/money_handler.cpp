/*
 * Keeps the balances, XP and level in the preferences and turns earned XP into levels. Rewards go
 * through AddMoney, which adds with saturation and hands over to a setter; the setter stores the
 * value and then raises its event. XP takes a longer path: SetExperience spends it on levels and
 * puts each level's coins into a separate unclaimed sum. That sum reaches the coin balance when
 * ClaimLevelUpCoins runs, or is dropped by DiscardLevelUpCoins.
 */
#include "economy/wallet/money_handler.h"

#include "engine/core/maths.h"
#include "engine/storage/prefs.h"
#include "server/analytics.h"

namespace {

using engine::Prefs;
using engine::SaturatingAdd;

// These strings name the saved entries, so a changed key no longer finds what was stored under the
// old one. Golds() reads the entry called "Bars".
constexpr auto kCoinsKey = "Coins";
constexpr auto kGoldsKey = "Bars";
constexpr auto kHelmetsKey = "Helmets";
constexpr auto kExperienceKey = "Experience";
constexpr auto kLevelKey = "PlayerLevel";
constexpr auto kUnclaimedKey = "UnclaimedCoins";

// Higher than the XP table is long: reaching level 32 and each level from there to 100 costs 4500.
constexpr int kHighestLevel = 100;

// Both by the level reached; the last entry holds for every later level.
constexpr int levelUpExperiences[] = {0,    0,    200,  200,  200,  300,  400,  500,  550,  600,  650,
                                      700,  800,  900,  1000, 1150, 1300, 1500, 1700, 1900, 2100, 2300,
                                      2500, 2700, 2900, 3100, 3300, 3500, 3700, 3900, 4100, 4300, 4500};
constexpr int levelUpCoinRewards[] = {0,    0,    3000, 3000, 3000, 3000, 3000, 3000, 3000, 3500,
                                      3500, 4000, 4000, 4000, 4000, 4000, 4000, 4000, 5000};

// Name, gold bars, coins, XP.
const MoneyHandler::Effect effects[] = {
    {"Unknown", 0, 0, 0},
    {"Coin", 0, 2, 1},
    {"Fly", 0, 100, 1},
    {"Win", 0, 1000, 50},
    {"Fail", 0, 300, 30},
    {"FirstLaunch", 3, 4000, 0},
    {"Day1", 0, 3000, 0},
    {"Day2", 2, 3000, 2},
    {"Day3", 0, 3000, 0},
    {"Day4", 2, 3000, 2},
    {"Day5", 0, 3000, 0},
    {"ChampionshipPlace1", 0, 1000, 50},
    {"ChampionshipPlace2", 0, 800, 40},
    {"ChampionshipPlace3", 0, 600, 30},
    {"ChampionshipPlace4", 0, 500, 25},
    {"ChampionshipPlace5", 0, 400, 20},
    {"ChampionshipPlace6", 0, 300, 15},
    {"ChampionshipNewRecord", 0, 1000, 10},
    {"TimeTrialPlace1", 0, 1000, 50},
    {"TimeTrialPlace2", 0, 800, 40},
    {"TimeTrialPlace3", 0, 600, 30},
    {"TimeTrialPlace4", 0, 0, 0},
    {"LMSPlace1", 0, 1000, 50},
    {"LMSPlace2", 0, 800, 40},
    {"LMSPlace3", 0, 600, 30},
    {"LMSPlace4", 0, 500, 25},
    {"LMSPlace5", 0, 400, 20},
    {"LMSPlace6", 0, 300, 15},
    {"QuickTour1", 1, 6000, 150},
    {"QuickTour2", 0, 4000, 120},
    {"QuickTour3", 0, 3000, 100},
    {"QuickTour4", 0, 2500, 80},
    {"QuickTour5", 0, 2000, 70},
    {"QuickTour6", 0, 1500, 60},
    {"QuickTour7", 0, 1500, 60},
    {"TimeSprintNewRecord", 0, 1000, 50},
};

// Clamping at both ends lets callers pass a level of any size, negative ones included.
int EntryFor(std::span<const int> table, int level) { return table[engine::Clamp(level, 0, engine::Count(table) - 1)]; }

// The table is indexed by the level being reached, so the price of leaving level 4 is entry 5,
// which is 300.
int CostAfter(int level) { return MoneyHandler::GetNextLevelExperience(SaturatingAdd(level, 1)); }

void SetBalance(std::string_view key, int balance, const engine::Event<int>& changed) {
  const int old = Prefs::GetInt(key);
  Prefs::SetInt(key, balance);
  // Raised after the write, so a listener that reads the balance back gets the new one. Setting an
  // equal balance stays silent.
  if (balance != old) changed.Raise(balance);
}

}  // namespace

int MoneyHandler::Coins() { return Prefs::GetInt(kCoinsKey); }
void MoneyHandler::SetCoins(int coins) { SetBalance(kCoinsKey, coins, OnCoinsChanged); }
int MoneyHandler::Golds() { return Prefs::GetInt(kGoldsKey); }
void MoneyHandler::SetGolds(int golds) { SetBalance(kGoldsKey, golds, OnGoldsChanged); }
int MoneyHandler::Helmets() { return Prefs::GetInt(kHelmetsKey); }
void MoneyHandler::SetHelmets(int helmets) { SetBalance(kHelmetsKey, helmets, OnHelmetsChanged); }

int MoneyHandler::Experience() { return Prefs::GetInt(kExperienceKey); }

void MoneyHandler::SetExperience(int experience) {
  // Compared before the loop takes the level costs off. At level 1 with 50 XP, setting 250 leaves
  // 50 again at level 2, and listeners must still hear of it.
  const bool changed = experience != Experience();
  int level = XPLevel();
  int unclaimed = UnclaimedLevelUpCoins();
  // From level 1 with 450 XP: 200 pays for level 2, 200 for level 3, and the remaining 50 is short
  // of the next 200. The unclaimed sum grows by 3000 twice. At the highest level the loop stops
  // and XP simply piles up.
  while (experience >= CostAfter(level) && level < kHighestLevel) {
    experience -= CostAfter(level++);
    Analytics::Log(engine::Format("XP_level{}", level));
    unclaimed = SaturatingAdd(unclaimed, GetLevelCoinReward(level));
  }
  // Level, coins and XP are all stored before the event, because XPLevelDisplay reads the level
  // and progress again while handling it.
  Prefs::SetInt(kLevelKey, level);
  Prefs::SetInt(kUnclaimedKey, unclaimed);
  Prefs::SetInt(kExperienceKey, experience);
  if (changed) OnXPChanged.Raise(experience);
}

// No level is below 1, whatever a damaged store says.
int MoneyHandler::XPLevel() { return std::max(Prefs::GetInt(kLevelKey, 1), 1); }
int MoneyHandler::GetNextLevelExperience(int level) { return EntryFor(levelUpExperiences, level); }
int MoneyHandler::GetNextLevelExperience() { return CostAfter(XPLevel()); }

float MoneyHandler::NextLevelProgress() {
  // The level is at least 1, so the divisor is at least entry 2 of the table, 200, and never zero.
  // The clamp matters at the highest level, where XP can exceed the cost.
  return engine::Clamp01(static_cast<float>(Experience()) / static_cast<float>(GetNextLevelExperience()));
}

int MoneyHandler::GetLevelCoinReward(int level) { return EntryFor(levelUpCoinRewards, level); }
int MoneyHandler::UnclaimedLevelUpCoins() { return Prefs::GetInt(kUnclaimedKey); }

void MoneyHandler::ClaimLevelUpCoins() {
  AddMoney(MoneyType::Coins, UnclaimedLevelUpCoins());
  // Emptying the sum makes a second claim add nothing.
  DiscardLevelUpCoins();
}

void MoneyHandler::DiscardLevelUpCoins() { Prefs::SetInt(kUnclaimedKey, 0); }

const MoneyHandler::Effect* MoneyHandler::GetEffect(std::string_view effectName, bool log) {
  // The result points into the constant table, so callers neither own nor free it.
  const Effect* found = std::ranges::find(effects, effectName, &Effect::name);
  const bool known = found != std::end(effects);
  if (log || !known) engine::Log::Info("Get effect: {}", effectName);
  if (known) return found;
  engine::Log::Error("There is no reward named \"{}\"", effectName);
  return nullptr;
}

void MoneyHandler::AddMoney(int bars, int coins, int exp) {
  AddMoney(MoneyType::Bars, bars);
  AddMoney(MoneyType::Coins, coins);
  AddMoney(MoneyType::Experience, exp);
}

void MoneyHandler::AddMoney(const Effect& effect) { AddMoney(effect.barAmount, effect.coinAmount, effect.experience); }

void MoneyHandler::AddMoney(MoneyType type, int amount) {
  // All pays the same amount into each of the three balances; None pays into none.
  const auto pays = [type](MoneyType balance) { return type == balance || type == MoneyType::All; };
  if (pays(MoneyType::Bars)) SetGolds(SaturatingAdd(Golds(), amount));
  if (pays(MoneyType::Coins)) SetCoins(SaturatingAdd(Coins(), amount));
  if (pays(MoneyType::Experience)) SetExperience(SaturatingAdd(Experience(), amount));
}

std::string MoneyHandler::FormatMoney(int money) {
  std::string text = std::to_string(money);
  const int firstDigit = money < 0 ? 1 : 0;
  // Works from the right, so an inserted dot doesn't shift the places still to come: 1234567
  // becomes 1234.567, then 1.234.567. Stopping at the first digit keeps -123456 from turning into
  // "-.123.456".
  for (int at = engine::Count(text) - 3; at > firstDigit; at -= 3) text.insert(text.begin() + at, '.');
  return text;
}

// 1236 becomes 123.6, then 124, then 1240. The multiplication saturates because rounding up near
// the largest int could overflow.
int MoneyHandler::RoundTo10(float value) { return engine::SaturatingMultiply(engine::RoundToInt(value * 0.1f), 10); }
