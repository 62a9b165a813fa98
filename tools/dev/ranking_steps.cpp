// `leaderboard ID [challenge|adventure|career]`: opens a board from Home, as a sprint's or a challenge's button would.

#include "dev/script.h"
#include "engine/core/enum.h"
#include "shell/home/home_manager.h"

namespace dev {
namespace {

void OpenLeaderboard(Game& game, const Words& words) {
  game.WaitForScene("Home");
  const std::optional<RankingType> type =
      words.Count() > 1 ? engine::ParseEnum<RankingType>(words[1]) : std::optional(RankingType::Challenge);
  if (!type) throw engine::Error("there is no kind of leaderboard \"{}\"", words[1]);
  HomeManager::Instance->OpenRanking(words[0], words[0], {}, *type);
  game.RunFrames();
}

const Registered<Step> kLeaderboard("leaderboard", OpenLeaderboard);

}  // namespace
}  // namespace dev
