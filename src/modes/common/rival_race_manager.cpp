/*
 * Races the player against ghosts made from the runs in ChampionshipLoader::Opponents. The request
 * builders describe the rivals to ask for, SetUpField turns the fetched runs into ghosts, and
 * EnableMovement starts their replays. The player and the opponents list are the source for
 * ranking, the player's place and the reported result, and Reset empties that list.
 */
#include "modes/common/rival_race_manager.h"

#include "economy/skins/customization.h"
#include "economy/skins/customizer.h"
#include "economy/upgrades/upgrade_car.h"
#include "engine/content/schema.h"
#include "engine/render/shared_page.h"
#include "race/game_manager.h"
#include "race/ghost/deferred_opponent.h"
#include "race/ghost/ghost.h"
#include "race/ghost/ghost_manager.h"
#include "race/launcher/championship_loader.h"
#include "server/database.h"
#include "vehicle/car_controller.h"

namespace {

// The wheel is the car's default one, so ghosts of the same car differ by paint alone.
void Dress(SpriteRendererCustomizer& skin, int car, int paint) {
  const int wheel = Customization::GetWheelIndex(Customization::GetDefaultWheel(car));
  skin.Initialize(car, paint, wheel);
  engine::Log::Info("Car {0} ghost changed (paint: {1}, wheel: {2})", car, paint, wheel);
}

}  // namespace

void RivalRaceDescriptor::Describe(engine::Schema<RivalRaceDescriptor>& schema) {
  schema.Optional("opponentCount", &RivalRaceDescriptor::opponentCount);
}

wire::GetOpponentsRequest RivalRaceManager::EqualOpponents(std::string level, std::string difficulty) const {
  const int car = CarController::CarID();
  return {.level = std::move(level),
          .version = currentMapVersion,
          .category = std::move(difficulty),
          .limit = descriptor->OpponentCount(),
          .car = car,
          .engine = UpgradeCar::GetEngineLevel(car),
          .control = UpgradeCar::GetControlLevel(car)};
}

wire::GetOpponentsRequest RivalRaceManager::MatchOpponents(std::string level) {
  // Must come first, as the offsets below are read for the settings that are current at that
  // moment.
  UpdateDifficulty();
  const auto offsets = Database::GetDifficultyData().GetDataForCurrentSettings();
  wire::GetOpponentsRequest request = EqualOpponents(std::move(level), GameManager::SelectedDifficulty);
  // An offset may be negative: level 5 with an offset of -2 asks for 3, within ClampUpgrade's
  // limits. The sum saturates, so an extreme offset cannot wrap around before it is clamped.
  request.engine = ClampUpgrade(engine::SaturatingAdd(request.engine, offsets.engineOffset));
  request.control = ClampUpgrade(engine::SaturatingAdd(request.control, offsets.controlOffset));
  return request;
}

RivalRaceManager::RivalRaceManager(const RivalRaceDescriptor& descriptor, int section, const Rules& rules,
                                   const PaintPools::Rules& paintRules)
    : OnlineRaceManager(rules, section), descriptor(&descriptor), paintRules(paintRules) {}

RivalRaceManager::~RivalRaceManager() = default;

void RivalRaceManager::Reset() {
  OnlineRaceManager::Reset();
  // The shared page was built from the opponents' objects, so it goes before the references to
  // them.
  carPages.reset();
  opponents.clear();
}

void RivalRaceManager::SetUpField() {
  // Without fetched runs the player has no opponents, and no shared page is built.
  if (!ChampionshipLoader::Opponents) return;
  PaintPools paints(paintRules, CarController::CarID(), player->Customizer()->GetPaint());
  for (const wire::ChampionshipObject& run : *ChampionshipLoader::Opponents) {
    const engine::Ref<Ghost> ghost = GhostManager::Instance->CreateGhost(run, false);
    // A run that yields no ghost is skipped before it is counted, so the numbering below has no
    // gaps.
    if (!ghost) continue;
    // Taken before the append: the ghosts get 0, 1, 2 for their paint, and 0, 2, 4 as the second
    // value of SetOpacity.
    const int ghostsBefore = engine::Count(opponents);
    opponents.emplace_back(ghost->Owner().Add<DeferredOpponent>())->Initialize(run);
    ghost->SetOpacity(1, 2 * ghostsBefore);
    // When no paint is dealt, the ghost keeps the look it was created with.
    if (const auto paint = paints.Deal(run.data.car, ghostsBefore)) Dress(*ghost->Customizer(), run.data.car, *paint);
  }
  // The player's car is the controller's parent, with its wheels and their dust.
  std::vector<engine::Object*> cars{&*player->Owner().Parent()};
  for (const auto& opponent : opponents) cars.push_back(&opponent->Owner());
  // Built last, when the list of cars is complete and the dealt paints are on.
  carPages = std::make_unique<engine::SharedPage>(cars);
}

void RivalRaceManager::EnableMovement() {
  for (const auto& opponent : opponents) opponent->ghost->StartReplay();
  OnlineRaceManager::EnableMovement();
}

RivalRaceManager::Racers RivalRaceManager::PlayersInGame() const {
  Racers playersInGame{&*player};
  for (const auto& opponent : opponents) playersInGame.push_back(&*opponent);
  return playersInGame;
}

RivalRaceManager::Racers RivalRaceManager::Rank(Racers racers) {
  std::ranges::stable_sort(racers, {}, [](const Player* racer) {
    const bool finished = racer->ReachedFinishLine();
    // False sorts before true, so finishers lead, and negating the time puts the longest run first
    // among the rest. Finishes of 40 and 42 s and failures at 30 and 25 s give (false, 40),
    // (false, 42), (true, -30), (true, -25).
    return std::pair(!finished, finished ? racer->RecordingTime() : -racer->RecordingTime());
  });
  return racers;
}

int RivalRaceManager::Place() const {
  const Racers places = GetPlayerFinishPlaces();
  // Relies on the player's own car answering IsLocalPlayer. Index 0 becomes place 1.
  return static_cast<int>(std::ranges::find_if(places, &Player::IsLocalPlayer) - places.begin()) + 1;
}

Analytics::Parameters::value_type RivalRaceManager::ReportedResult() const {
  // Ranking gives a place even without a finish, so the finish is checked first. Place is virtual,
  // so a mode that overrides it also changes what is reported.
  return {"place", player->ReachedFinishLine() ? std::to_string(Place()) : "DNF"};
}
