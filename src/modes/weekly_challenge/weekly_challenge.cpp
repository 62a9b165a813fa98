/*
 * Checks a weekly challenge on loading and answers when it runs, which cars may enter and what a
 * rank earns. The date methods take the shared calendar and the server's time from Clock and leave
 * the arithmetic to WeeklyCalendar. OnLoaded throws on values that would upset those calculations
 * or the reward lookup, so the later methods do not test them again. GetFixedReward builds on
 * GetReward and turns a general kind of item into a concrete one.
 */
#include "modes/weekly_challenge/weekly_challenge.h"

#include "economy/items/tradeable_object.h"
#include "economy/skins/customization.h"
#include "economy/upgrades/upgrade_car.h"
#include "engine/content/schema.h"
#include "modes/weekly_challenge/weekly_challenge_controller.h"
#include "race/game_manager.h"
#include "shell/game_controller.h"
#include "track/level.h"

using engine::Date;
using engine::Duration;

ENGINE_ASSET(WeeklyChallenge);

namespace {

// The calendar and the server's time, while the time is known.
std::optional<std::pair<WeeklyCalendar, Date>> Clock() {
  // The time alone is not enough, because the calendar comes from the controller.
  if (!game_controller::TimeInitialized || !WeeklyChallengeController::Instance) return std::nullopt;
  // The pair holds values, so a caller computes with one fixed instant.
  return std::pair(WeeklyChallengeController::Instance->Calendar(), game_controller::ServerTime());
}

}  // namespace

void WeeklyChallenge::Reward::Describe(engine::Schema<Reward>& schema) {
  schema.Field("rewardItem", &Reward::rewardItem).Field("rewardValue", &Reward::rewardValue);
}

void WeeklyChallenge::Describe(engine::Schema<WeeklyChallenge>& schema) {
  using Self = WeeklyChallenge;
  schema.Field("uniqueID", &Self::uniqueID)
      .Optional("displayName", &Self::displayName)
      .Field("level", &Self::level)
      .Optional("section", &Self::section)
      .Optional("evaluationWeek", &Self::evaluationWeek)
      .Optional("evaluationDay", &Self::evaluationDay)
      .Optional("evaluationTime", &Self::evaluationTime)
      .Optional("duration", &Self::duration)
      .Optional("allowedCars", &Self::allowedCars)
      .Optional("fixCar", &Self::fixCar)
      .Optional("minUpgrades", &Self::minUpgrades)
      .Optional("maxUpgrades", &Self::maxUpgrades)
      .Optional("lastRewardedPlace", &Self::lastRewardedPlace)
      .Field("reward1st", &Self::reward1st)
      .Field("reward2nd", &Self::reward2nd)
      .Field("reward3rd", &Self::reward3rd)
      .Field("reward4th", &Self::reward4th)
      .Field("reward5th", &Self::reward5th)
      .Field("reward10th", &Self::reward10th)
      .Field("rewardLast", &Self::rewardLast);
}

void WeeklyChallenge::OnLoaded() {
  // The first broken rule throws, and the message names the challenge by its id.
  const auto require = [&](bool condition, std::string_view rule) {
    if (!condition) throw engine::Error("the challenge \"{}\" {}", uniqueID, rule);
  };
  // The id is a part of a path on the server.
  require(!uniqueID.empty() && std::ranges::all_of(uniqueID, [](char c) { return std::isalnum(c) || c == '_'; }),
          "needs an id of letters, digits and underscores");
  require(section >= 0 && section <= 2, "races a section from 0 to 2");
  require(evaluationDay >= 0 && evaluationDay <= 6, "is evaluated on a day from 0 to 6");
  require(evaluationTime.hour >= 0 && evaluationTime.hour < 24 && evaluationTime.minute >= 0 &&
              evaluationTime.minute < 60 && evaluationTime.second >= 0 && evaluationTime.second < 60,
          "needs a time of day");
  // Longer, and the ranking id would change in the middle of a run.
  require(duration >= 1 && duration <= 7, "lasts from 1 to 7 days");
  // Places 6 to 10 share reward10th, so a limit above 10 leaves rewardLast at least one place.
  require(lastRewardedPlace > 10 && lastRewardedPlace <= WeeklyChallengeController::maxRewardRank,
          "rewards down to a place from 11 to 100");
  for (const Reward* reward : {&reward1st, &reward2nd, &reward3rd, &reward4th, &reward5th, &reward10th, &rewardLast}) {
    using enum InappItem;
    const InappItem item = reward->rewardItem;
    // A refused kind stops the asset while it loads, before a rank can earn it.
    const bool collectable = item != CAR && item != CARUNLOCK && item != PAINTUNLOCK && item != WHEELUNLOCK &&
                             item != MAPUNLOCK && item != GOLDPRICE && item != COINPRICE;
    require(collectable, engine::Format("gives {}, which cannot be collected", ToString(item)));
    require(reward->rewardValue > 0, "gives nothing for a place");
    // Together with the rule above, this leaves 1 as the only value for a car item.
    require(!kCarItems.Contains(item) || reward->rewardValue == 1, "gives a car more than once");
  }
}

Date WeeklyChallenge::NextEvaluationDateTime() const {
  // An unknown time gives a default Date, which callers have to tell apart from a real moment.
  const auto clock = Clock();
  return clock ? clock->first.NextEvaluation(Timing(), clock->second) : Date();
}

Date WeeklyChallenge::NearestStartTime() const {
  const auto clock = Clock();
  return clock ? clock->first.NearestStart(Timing(), clock->second) : Date();
}

Date WeeklyChallenge::PreviousStartTime() const {
  const auto clock = Clock();
  return clock ? clock->first.PreviousStart(Timing(), clock->second) : Date();
}

Date WeeklyChallenge::NextCloseDateTime() const {
  const auto clock = Clock();
  return clock ? clock->first.NextClose(Timing(), clock->second) : Date();
}

bool WeeklyChallenge::IsInsidePlayableTimeFrame() const {
  const auto clock = Clock();
  // An unknown time counts as closed.
  return clock && clock->first.IsOpen(Timing(), clock->second);
}

std::vector<int> WeeklyChallenge::GetAllowedCars() const {
  // The fixed car is returned without consulting the car list or the tiers.
  if (allowedCars == CarTier::Fix) return {fixCar};
  return Customization::GetCars(
      [this](const CarData& car) { return allowedCars == CarTier::Any || car.tier == allowedCars; });
}

bool WeeklyChallenge::IsCarValid(int car) const {
  const auto& cars = Customization::Cars();
  // Refuses an index outside the list before cars[car] is read.
  if (!engine::HasIndex(cars, car)) return false;
  // With Fix only fixCar itself is admitted, whatever its tier; the tier comparison serves the
  // other settings.
  const bool admitted = allowedCars == CarTier::Any || (allowedCars == CarTier::Fix && car == fixCar) ||
                        (allowedCars != CarTier::Fix && cars[car].tier == allowedCars);
  // The range is compared with the level plus one. With the default limits of 0 and 19, a car at
  // engine level 18 counts as 19 and passes, while level 19 counts as 20 and does not.
  const int engine = UpgradeCar::GetEngineLevel(car) + 1;
  return admitted && minUpgrades <= engine && engine <= maxUpgrades;
}

bool WeeklyChallenge::HasPurchasedValidCars(const std::vector<int>& ownedCars) const {
  // An empty list gives false.
  return std::ranges::any_of(ownedCars, [this](int car) { return IsCarValid(car); });
}

std::optional<WeeklyChallenge::Reward> WeeklyChallenge::GetReward(int rank) const {
  if (rank < 1 || rank > lastRewardedPlace) return std::nullopt;
  const Reward* byPlace[] = {&reward1st, &reward2nd, &reward3rd, &reward4th, &reward5th};
  // With a last place of 20, rank 4 gives reward4th, 7 gives reward10th, 15 gives rewardLast and
  // 21 nothing. The check for ranks below 1 keeps this index from going negative.
  if (rank <= 5) return *byPlace[rank - 1];
  return rank <= 10 ? reward10th : rewardLast;
}

// A loot box is drawn anew on each call, so two calls for the same rank may give different items.
// A caller that shows a reward and then grants it has to keep the first answer.
std::optional<WeeklyChallenge::Reward> WeeklyChallenge::GetFixedReward(int rank) const {
  const std::optional<Reward> reward = GetReward(rank);
  if (!reward) return std::nullopt;
  using enum InappItem;
  switch (reward->rewardItem) {
    case LOOTBOX: {
      // The three kinds carry the same weight, and the amount of the reward is kept.
      const std::vector<std::pair<InappItem, float>> kinds{{BRONZELOOTBOX, 1}, {SILVERLOOTBOX, 1}, {GOLDLOOTBOX, 1}};
      return Reward(GameManager::Random(kinds), reward->rewardValue);
    }
    case GEM:
    case BOOSTER:
    case UPGRADEBOOSTER:
    case OWNEDCARGEM: {
      const auto drawn = TradeableObject::GetTradeableObject(reward->rewardItem);
      // If no object is found, the general item is returned unchanged, so the result can still
      // name a whole kind.
      return drawn ? Reward(drawn->InappItem(), reward->rewardValue) : reward;
    }
    default:
      return reward;
  }
}
