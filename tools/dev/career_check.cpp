// The rules of docs/career.md for design/career.yaml: how the levels are cut and how they grow.

#include <set>

#include "dev/check.h"
#include "engine/content/design.h"
#include "engine/content/read.h"

namespace dev {
namespace {

using namespace engine;

constexpr int kChapterLength = 8;
constexpr int kLevels = 96;
constexpr int kLongestLevel = 5;
constexpr int kTracks = 3;

void CheckRace(const Node& race, const std::set<int>& maps) {
  const auto parts = race.Items();
  const std::string mode(parts.empty() ? "" : parts[0].Text());
  const bool tracked = mode == "race" || mode == "trial";
  // The length is settled here, before parts[1] and parts[2] are read. An empty race has an empty
  // mode and ends here too.
  if (!(tracked && parts.size() == 3) && !(mode == "flags" && parts.size() == 2))
    return Fault(race, "a race is [race, MAP, TRACK], [trial, MAP, TRACK] or [flags, MAP]");
  if (!maps.contains(parts[1].As<int>())) Fault(parts[1], "there is no map {}", parts[1].Text());
  // The vector serves only for its size: tracks 0, 1 and 2 pass, and -1 and 3 do not.
  if (tracked && !HasIndex(std::vector<int>(kTracks), parts[2].As<int>()))
    Fault(parts[2], "a map has the tracks 0 to {}, not {}", kTracks - 1, parts[2].Text());
}

void CheckCareer(Game&) {
  const Node& career = Design::Get("career");
  std::set<int> maps;
  // Races and chapters name a map by the index inside its file, not by its place among the files.
  for (const auto& [file, map] : Design::Get("maps").Entries()) maps.insert(map["index"].As<int>());

  const auto chapters = career["chapters"].Items();
  const auto levels = career["levels"].Items();
  if (levels.size() != kLevels || chapters.size() * kChapterLength != levels.size()) {
    Fault(career["levels"], "{} levels in {} chapters, not {} in chapters of {}", levels.size(), chapters.size(),
          kLevels, kChapterLength);
  }
  for (const Node& chapter : chapters) {
    if (!maps.contains(chapter["map"].As<int>())) Fault(chapter["map"], "there is no map {}", chapter["map"].Text());
  }

  std::set<std::string> seen;
  for (size_t i = 0; i < levels.size(); ++i) {
    const Node& level = levels[i];
    const auto races = level.Items();
    if (races.empty() || races.size() > kLongestLevel) {
      Fault(level, "level {} has {} races, not 1 to {}", i + 1, races.size(), kLongestLevel);
      // The checks below read the level's first race, so an empty level must not reach them.
      continue;
    }
    std::set<std::string> fresh;
    for (const Node& race : races) {
      // Guarded race by race, so that one bad race does not keep the others from being checked.
      Guarded([&] { CheckRace(race, maps); });
      for (const std::string& novelty :
           {Format("mode {}", race.Items()[0].Text()), Format("map {}", race.Items()[1].Text())}) {
        if (!seen.contains(novelty)) fresh.insert(novelty);
      }
    }
    if (i == 0 && (races.size() != 1 || races[0].Items()[0].Text() != "race"))
      Fault(level, "level 1 is a single race against rivals");
    // With only "mode race" and "map 1" seen, [trial, 2, 0] brings both "mode trial" and "map 2"
    // and is a fault. Level 1 is exempt, as its first race has to bring a mode and a map. The same
    // novelty twice in a level counts once.
    if (const std::vector<std::string> brought(fresh.begin(), fresh.end()); brought.size() > 1 && i > 0)
      Fault(level, "level {} brings in {} at once, not one new map or mode", i + 1, Join(brought, " and "));
    seen.insert(fresh.begin(), fresh.end());
    // A chapter closes on its boss, the longest series in it.
    const size_t boss = (i / kChapterLength + 1) * kChapterLength - 1;
    // For level 10, i is 9 and boss is (9 / 8 + 1) * 8 - 1 = 15, which is level 16. A level as
    // long as its boss passes, and a last chapter cut short has no boss to compare with.
    if (boss < levels.size() && i != boss && races.size() > levels[boss].Items().size())
      Fault(level, "level {} is longer than its chapter's boss, level {}", i + 1, boss + 1);
  }
}

const Registered<Check> kCareer("career", {CheckCareer});

}  // namespace
}  // namespace dev
