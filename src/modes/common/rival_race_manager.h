#pragma once

#include "modes/common/online_race_manager.h"
#include "modes/common/paint_pools.h"
#include "race/game_mode_descriptor.h"

class DeferredOpponent;
namespace engine {
class SharedPage;
}
namespace wire {
struct GetOpponentsRequest;
}

// Base of the descriptors of the modes that race other players' recorded runs.
class RivalRaceDescriptor : public GameModeDescriptor {
 public:
  static void Describe(engine::Schema<RivalRaceDescriptor>& schema);

  int OpponentCount() const override { return opponentCount; }
  bool OnlineRequired() const override { return true; }

 protected:
  explicit RivalRaceDescriptor(int opponentCount = 3) : opponentCount(opponentCount) {}

 private:
  int opponentCount;
};

// An online race against ghosts of the runs that ChampionshipLoader fetched. Racers last as long as the level scene.
class RivalRaceManager : public OnlineRaceManager {
 public:
  using Racers = std::vector<const Player*>;

  // Finishers by their time, then the others, longest lasting first. Ties keep the order given.
  static Racers Rank(Racers racers);

  // The player's car, then the opponents in the server's order.
  Racers PlayersInGame() const;
  Racers GetPlayerFinishPlaces() const { return Rank(PlayersInGame()); }
  // The player's, from 1.
  virtual int Place() const;

  ~RivalRaceManager() override;

 protected:
  RivalRaceManager(const RivalRaceDescriptor& descriptor, int section, const Rules& rules,
                   const PaintPools::Rules& paintRules);

  void Reset() override;
  void SetUpField() override;
  void EnableMovement() override;
  Analytics::Parameters::value_type ReportedResult() const override;

  // For rivals as strong as the selected car is.
  wire::GetOpponentsRequest EqualOpponents(std::string level, std::string difficulty) const;
  // Updates the difficulty, and asks for rivals that are stronger or weaker by its offsets.
  wire::GetOpponentsRequest MatchOpponents(std::string level);

 private:
  engine::Ref<const RivalRaceDescriptor> descriptor;
  PaintPools::Rules paintRules;
  std::vector<engine::Ref<DeferredOpponent>> opponents;
  // Each car and paint has a page of its own: the field's cars are drawn from one.
  std::unique_ptr<engine::SharedPage> carPages;
};
