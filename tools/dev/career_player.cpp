// A player who drives the career from a fresh install with the autopilot: level after level, again after a lost
// one, and in the garage between levels it spends what it has earned, as a careful player would. The command
// `career` prints its table; the script step `career` plays on from wherever a script stands.

#include "dev/command.h"
#include "dev/monkey.h"
#include "dev/process.h"
#include "dev/screen.h"
#include "dev/script.h"
#include "economy/skins/skin_table.h"
#include "economy/upgrades/upgrade_car.h"
#include "economy/wallet/money_handler.h"
#include "engine/core/enum.h"
#include "engine/core/error.h"
#include "engine/core/time.h"
#include "modes/career/career.h"
#include "modes/career/career_screen.h"
#include "shell/garage/garage_car.h"
#include "shell/garage/garage_selector_gui.h"
#include "shell/garage/vehicle_selector.h"

namespace dev {
namespace {

using namespace engine;

// A car's five lines are brought this far before the player saves for a better car.
constexpr int kLevelBeforeSaving = 8;

struct LevelRow {
  int level = 0, tries = 0, stars = 0, coinsBefore = 0, spent = 0, coinsAfter = 0, xpLevel = 0;
  std::string places, car;
};

constexpr auto kHeader = "level tries places     stars  coins   spent  coins after  xp  car          upgrades";

class CareerPlayer {
 public:
  CareerPlayer(Game& game, int maxTries, int caution) : game(game), maxTries(maxTries), caution(caution) {}

  // `level` counts from 1, as the map does. Throws when it is not won within the tries.
  LevelRow Play(int level) {
    LevelRow row{.level = level, .coinsBefore = MoneyHandler::Coins()};
    const int index = level - 1;
    while (true) {
      if (++row.tries > maxTries) throw Error("level {} is still not won after {} tries", level, maxTries);
      Open(level);
      row.spent += Shop();
      row.places = Race(level);
      if (const CareerScreen::CareerLevel* record = CareerScreen::GetLevel(index); record && record->stars > 0) break;
    }
    row.stars = CareerScreen::GetLevel(index)->stars;
    row.coinsAfter = MoneyHandler::Coins();
    row.xpLevel = MoneyHandler::XPLevel();
    row.car = CarText();
    return row;
  }

  void Settle() {
    game.Do("wait scene Home");
    game.Do("wait no \"CONNECTING\"");
    // The welcome gift, level-ups, their unlock notices and the review request come up over Home one after another.
    for (double calm = Time::Real(); Time::Real() - calm < 6;) {
      if (Showing("WELCOME GIFT")) {
        game.Do("tap \"COLLECT\"");
        game.Do("tap \"OK\"");
        game.Do("wait no \"WELCOME GIFT\"");
      } else if (Showing("COLLECT")) {
        game.Do("tap \"COLLECT\"");
      } else if (Showing("UNLOCKED")) {
        game.Do("wait 2.5");
        game.Do("key Escape");
      } else if (Showing("ENJOYING GRAVELO?")) {
        Review();
      } else {
        game.Wait(0.5);
        continue;
      }
      calm = Time::Real();
    }
  }

 private:
  bool Showing(const std::string& text) const { return !ObjectsShowing(text).empty(); }

  void WaitFor(const std::string& text) { game.Do(Format("wait \"{}\"", text)); }

  // Taps `text` when it shows up before `then`; then waits for `then`.
  void PassOver(const std::string& text, const std::string& then) {
    game.WaitUntil([&] { return Showing(text) || Showing(then); }, then);
    if (!Showing(then)) game.Do(Format("tap \"{}\"", text));
    WaitFor(then);
  }

  // Closes what may come up over a result: a gift, or the request for a review.
  void TapNext() {
    WaitFor("NEXT");
    game.Do("wait 1.5");
    if (Showing("A GIFT FOR YOU!")) {
      game.Do("tap \"COLLECT\"");
      game.Do("wait no \"A GIFT FOR YOU!\"");
    }
    if (Showing("ENJOYING GRAVELO?")) Review();
    game.Do("tap \"NEXT\"");
  }

  void Review() {
    game.Do("tap ReviewSheet/Panel/Page/Stars/Star5");
    game.Do("tap \"SUBMIT\"");
    game.Do("wait no \"ENJOYING GRAVELO?\"");
  }

  void Open(int level) {
    game.Do(Format("reveal Levels/Level{}", level));
    game.Do(Format("tap Levels/Level{}", level));
    WaitFor("START");
    game.Do("wait 1");
    // The first visit to the garage explains the upgrades.
    if (Showing("GOT IT")) game.Do("tap \"GOT IT\"");
  }

  // Buys a better car when it has the money and the XP level for one, and otherwise the cheapest next upgrades.
  // Returns the coins spent.
  int Shop() {
    const int before = MoneyHandler::Coins();
    const garage_selector_GUI& garage = *garage_selector_GUI::Instance();
    const garage_selector_GUI::Item* current = Best(garage, true);
    const auto better = [&] {
      const garage_selector_GUI::Item* car = Best(garage, false);
      return car && car->coinPrice > current->coinPrice ? car : nullptr;
    };
    const garage_selector_GUI::Item* wanted = better();
    if (wanted && wanted->coinPrice <= MoneyHandler::Coins()) {
      Select(wanted->garageCar->garageIndex);
      game.Do("tap \"UNLOCK\"");
      game.Do("tap CarBuyConfirm/ForCoins");
      game.Do("wait \"ENGINE\"");
      if (wanted->IsLocked()) throw Error("the car in garage place {} was not sold", wanted->garageCar->garageIndex);
      current = wanted;
      wanted = better();
    }
    Select(current->garageCar->garageIndex);

    const int car = current->IngameIndex();
    while (true) {
      std::optional<UpgradeIdentifier> cheapest;
      int price = 0;
      for (const UpgradeIdentifier line : kUpgradeLines) {
        const int level = UpgradeCar::GetLevel(line, car);
        if (wanted && level >= kLevelBeforeSaving) continue;
        const UpgradeData::Upgrade* next = current->Upgrades(line)->GetUpgrade(level + 1);
        if (!next || next->priceType == UpgradeData::UpgradePriceType::Helmet || next->gems > 0) continue;
        if (!cheapest || next->price < price) cheapest = line, price = next->price;
      }
      if (!cheapest || price > MoneyHandler::Coins()) break;
      const int level = UpgradeCar::GetLevel(*cheapest, car);
      game.Do(Format("tap {}/ForCoins", EnumName(*cheapest)));
      if (UpgradeCar::GetLevel(*cheapest, car) != level + 1)
        throw Error("the {} upgrade was not sold", EnumName(*cheapest));
    }
    return before - MoneyHandler::Coins();
  }

  // The dearest car that is owned, or that is sold for coins at this XP level and is not owned yet.
  static const garage_selector_GUI::Item* Best(const garage_selector_GUI& garage, bool owned) {
    const garage_selector_GUI::Item* best = nullptr;
    for (const garage_selector_GUI::Item& item : garage.item) {
      if (owned == item.IsLocked() || (!owned && !item.ShowCoinPrice())) continue;
      if (!best || item.coinPrice > best->coinPrice) best = &item;
    }
    return best;
  }

  void Select(int garageIndex) {
    if (VehicleSelector::SelectedCarGarage == garageIndex) return;
    VehicleSelector::Instance->SelectCarGarage(garageIndex);
    game.Do("wait 1");
  }

  // Drives every race of the level and leaves its result; returns the places, such as "1 2 1".
  std::string Race(int level) {
    game.Do("tap \"START\"");
    game.Do("tap \"RACE!\"");
    const int races = Career::Data->RaceCount();
    for (int race = 1; race <= races; ++race) {
      PassOver("OK", Format("Race {}/{}", race, races));
      game.Do(caution > 0 ? Format("drive caution {}", caution) : "drive");
      TapNext();
    }
    std::vector<std::string> places;
    for (const Career::CareerRace& race : Career::Data->races) places.push_back(std::to_string(race.FinishPlace()));
    WaitFor(Format("Level {} - ", level));
    TapNext();
    game.WaitUntil([&] { return Showing("Victory") || Showing("Failed"); }, "the level's result");
    TapNext();
    Settle();
    game.ExpectError("no ad is available");
    return Join(places, " ");
  }

  std::string CarText() const {
    const int car = VehicleSelector::SelectedCarIngame;
    std::vector<std::string> levels;
    for (const UpgradeIdentifier line : kUpgradeLines)
      levels.push_back(std::to_string(UpgradeCar::GetLevel(line, car)));
    const std::vector<CarData>& cars = SkinTable::Get().cars;
    const std::string name = HasIndex(cars, car) ? cars[car].displayName : std::to_string(car);
    return Format("{:<12} {}", name, Join(levels, "/"));
  }

  Game& game;
  int maxTries, caution;
};

std::string RowText(const LevelRow& row) {
  return Format("{:>5} {:>5} {:<10} {:>5} {:>6} {:>7} {:>12} {:>3}  {}", row.level, row.tries, row.places, row.stars,
                row.coinsBefore, row.spent, row.coinsAfter, row.xpLevel, row.car);
}

// career [LAST] [tries N] [caution PERCENT]: plays on from the first level without a star up to LAST (all by default),
// and ends with the totals.
void CareerStep(Game& game, const Words& words) {
  int last = CareerScreen::itemCount, tries = 3, caution = 0;
  for (int i = 0; i < words.Count(); ++i) {
    if (words.Is(i, "tries") || words.Is(i, "caution")) {
      (words.Is(i, "tries") ? tries : caution) = RoundToInt(words.Number(i + 1));
      ++i;
    } else {
      last = RoundToInt(words.Number(i));
    }
  }
  CareerPlayer player(game, tries, caution);
  player.Settle();
  Print(kHeader);
  int levels = 0, played = 0, earned = 0, spent = 0;
  const double start = Time::Real();
  for (int level = 1; level <= last; ++level) {
    const CareerScreen::CareerLevel* record = CareerScreen::GetLevel(level - 1);
    if (record && record->stars > 0) continue;
    const LevelRow row = player.Play(level);
    Print(RowText(row));
    ++levels;
    played += row.tries;
    spent += row.spent;
    earned += row.coinsAfter - row.coinsBefore + row.spent;
  }
  const int minutes = RoundToInt((Time::Real() - start) / 60);
  Print(Format("{} levels in {} tries and {}:{:02} hours of play: {} coins earned, {} spent", levels, played,
               minutes / 60, minutes % 60, earned, spent));
}

int lastLevel = CareerScreen::itemCount, maxTries = 3, caution = 0, seed = 1;

void PlayCareer() {
  const TemporaryFolder data;
  GameOptions options;
  options.dataFolder = data.Path();
  options.seed = seed;
  RunInChild([&] {
    Game game(options);
    for (const std::string& line : PlayerSteps(false)) game.Do(line);
    game.Do("pref int \"is_first_bonus aa\" 0");
    // No interstitial between levels; each level-up pays without a video.
    game.Do("ads unavailable");
    game.Do(Format("career {} tries {} caution {}", lastLevel, maxTries, caution));
    game.Quit();
    game.ThrowUnexpectedErrors();
    return std::string();
  });
}

const Registered<Step> kCareerStep("career", CareerStep);

const Registered<Command> kCareer("career", {"A new player drives the career with the autopilot, a row per level",
                                             {{"--levels", &lastLevel, "Up to this level (all 96 by default)"},
                                              {"--tries", &maxTries, "Fail when a level is not won in so many"},
                                              {"--caution", &caution, "How carefully the autopilot drives, 0 to 100"},
                                              {"--seed", &seed, "The random seed"}},
                                             PlayCareer});

}  // namespace
}  // namespace dev
