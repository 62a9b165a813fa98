#pragma once

#include <string>
#include <string_view>

#include "engine/core/event.h"

// The player's wallet, the XP curve and the named rewards. Every balance lives in the preferences.
class MoneyHandler {
 public:
  // A named reward.
  struct Effect {
    std::string name;
    int barAmount = 0;
    int coinAmount = 0;
    int experience = 0;
  };

  enum class MoneyType { None = 0, All = 1, Bars = 2, Coins = 3, Experience = 4 };

  static constexpr int continueCoinPrice = 2000;

  // Each is raised with the new balance, once that is stored.
  static inline engine::Event<int> OnCoinsChanged;
  static inline engine::Event<int> OnGoldsChanged;
  static inline engine::Event<int> OnHelmetsChanged;
  static inline engine::Event<int> OnXPChanged;

  static int Coins();
  static void SetCoins(int coins);
  static int Golds();
  static void SetGolds(int golds);
  static int Helmets();
  static void SetHelmets(int helmets);

  // The XP collected inside the current level. Setting it crosses as many levels as it pays for.
  static int Experience();
  static void SetExperience(int experience);
  static int XPLevel();
  // What reaching `level` costs; without one, what the player's next level costs.
  static int GetNextLevelExperience(int level);
  static int GetNextLevelExperience();
  static float NextLevelProgress();

  // Level-up coins wait outside the balance until they are claimed.
  static int GetLevelCoinReward(int level);
  static int UnclaimedLevelUpCoins();
  static void ClaimLevelUpCoins();
  static void DiscardLevelUpCoins();

  // Null, and an error in the log, for an unknown name.
  static const Effect* GetEffect(std::string_view effectName, bool log = false);
  // Sums saturate instead of overflowing.
  static void AddMoney(int bars, int coins, int exp);
  static void AddMoney(const Effect& effect);
  static void AddMoney(MoneyType type, int amount);

  // "1.200.000"
  static std::string FormatMoney(int money);
  static int RoundTo10(float value);
};
