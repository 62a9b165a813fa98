#pragma once

#include <functional>
#include <optional>

#include "engine/net/task.h"
#include "engine/scene/component.h"
#include "server/wire_records.h"

// In the Home scene: fetches the runs that a race is driven against, then loads its level. No level scene may hold one,
// for its creation forgets those runs.
class ChampionshipLoader : public engine::Component {
 public:
  static inline engine::Ref<ChampionshipLoader> Instance;
  // In the server's order; none until a fetch has succeeded.
  static inline std::optional<std::vector<wire::ChampionshipObject>> Opponents;
  static inline std::optional<wire::ChampionshipObject> PlayerBestRun;

  static void Describe(engine::Schema<ChampionshipLoader>& schema);

  // `request.level` is the track's id: a flag course's, or a weekly challenge's ranking id.
  static void StartGame(wire::GetOpponentsRequest request, int levelBuildIndex);
  static void StartWeeklyChallenge(wire::GetOpponentsRequest request, int levelBuildIndex) {
    StartGame(std::move(request), levelBuildIndex);
  }
  // `request.level` is the name of the level that has this section.
  static void StartGame(wire::GetOpponentsRequest request, int levelBuildIndex, int levelSection);
  static void OnGameStarted() {}

  // Shows the loading screen, and runs `fetch` once no login is under way. An earlier one that still waits is dropped.
  static void FetchAfterLogin(std::function<void()> fetch);
  // Takes the player from the loading screen back to a working menu, with the no-connection popup.
  static void GiveUp();

 private:
  void OnCreate() override;

  static engine::Routine WaitForLogin(std::function<void()> fetch);
  static engine::Task<> StartGameAsync(wire::GetOpponentsRequest request, int levelBuildIndex);

  engine::Ref<engine::Object> checkInternetPopup;
};
