#include "local_server/bots.h"

#include <algorithm>
#include <future>
#include <set>

#include "engine/core/maths.h"
#include "engine/storage/bytes.h"
#include "engine/storage/crypto.h"
#include "local_server/refusal.h"
#include "race/ghost/ghost_data.h"

namespace local_server {
namespace {

using engine::RandomStream;
using Run = RivalIndex::Run;

constexpr int kBotsPerBoard = 150;
constexpr int kMostStars = 288;
// A recording played faster or slower than this starts to look wrong.
constexpr float kUnnoticedStretch = 0.1f;

constexpr std::string_view kNames[] = {
    "Ada",   "Akira", "Amara", "Anouk", "Arlo",  "Bea",   "Bruno",  "Carmen", "Chidi", "Dara",  "Diego", "Elif",
    "Emil",  "Enzo",  "Farah", "Finn",  "Freya", "Gus",   "Hana",   "Hugo",   "Ines",  "Ivo",   "Jonas", "Juno",
    "Kai",   "Kenji", "Kira",  "Lars",  "Leila", "Luca",  "Mateo",  "Maya",   "Milo",  "Nadia", "Nico",  "Noor",
    "Olga",  "Omar",  "Otto",  "Pia",   "Priya", "Quinn", "Ravi",   "Rosa",   "Sami",  "Sanna", "Sven",  "Tariq",
    "Tessa", "Theo",  "Uma",   "Vera",  "Wanda", "Wren",  "Ximena", "Yara",   "Yusuf", "Zoe"};
constexpr std::string_view kNameStyles[] = {"{}",      "{}",       "{}",    "{}{}",  "{}_{}",
                                            "Turbo{}", "Muddy {}", "{} GT", "{}4x4", "Dusty{}"};

// Times as multiples of a clean run's.
struct Band {
  float At(float position) const { return engine::Lerp(fastest, slowest, position); }

  float fastest;
  float slowest;
};

// Of three insane rivals only the first can beat a clean run, which therefore wins; a few per cent slower does not.
Band BandOf(std::string_view category) {
  if (category == "easy") return {1.20f, 1.45f};
  if (category == "hard") return {1.00f, 1.15f};
  if (category == "insane") return {0.98f, 1.07f};
  if (category == "random") return {0.95f, 1.45f};
  return {1.08f, 1.28f};
}

uint64_t SeedOf(std::string_view text) { return engine::ByteReader(engine::Sha256(text)).Read<uint64_t>(); }

template <class List>
const auto& Pick(RandomStream& random, const List& list) {
  return list[random.Int(0, engine::Count(list))];
}

std::string NewName(RandomStream& random, std::set<std::string>& taken) {
  while (true) {
    const std::string_view style = Pick(random, kNameStyles);
    const std::string_view given = Pick(random, kNames);
    const std::string name = engine::Format(style, given, random.Int(7, 100));
    if (taken.insert(name).second) return name;
  }
}

// Any run near enough to the time, preferably one that is not in this race yet; failing that, the nearest.
const Run& ChooseRun(const Track& track, float time, RandomStream& random, std::set<const Run*>& taken) {
  const auto stretch = [time](const Run& run) { return std::abs(time / run.runtime - 1); };
  std::vector<const Run*> near;
  for (const Run& run : track.runs) {
    if (stretch(run) <= kUnnoticedStretch && !taken.contains(&run)) near.push_back(&run);
  }
  const Run* chosen = near.empty() ? &*std::ranges::min_element(track.runs, {}, stretch) : Pick(random, near);
  taken.insert(chosen);
  return *chosen;
}

// The recording, slowed or hurried to cross the line after `time` seconds, in a new paint and wheels.
std::string Restage(const Tracks& tracks, const Run& run, float time, RandomStream random) {
  std::optional<GhostData> ghost = GhostData::FromWrapped(tracks.Recording(run));
  if (!ghost) throw engine::Error("the rival {} cannot be read", run.file);
  const float stretch = time / run.runtime;
  ghost->duration *= stretch;
  for (GhostFrame& frame : ghost->frames) frame.timestamp *= stretch;
  if (tracks.Paints() > 0) ghost->paint = random.Int(0, tracks.Paints());
  if (tracks.Wheels() > 0) ghost->wheel = random.Int(0, tracks.Wheels());
  return ghost->ToWrapped();
}

// `skill` runs from 0 to 1. Few are very good, so that a good run reaches the top twenty.
wire::LevelRankObject BoardEntry(const Level& level, float skill, RandomStream& random) {
  const auto scaled = [&](int top) { return std::clamp(engine::RoundToInt(skill * top) + random.Int(-3, 4), 0, top); };
  wire::LevelRankObject row{
      .car = scaled(wire::kCarCount - 2), .engine = scaled(kTopLevel), .control = scaled(kTopLevel)};
  if (!level.cars.empty()) row.car = Pick(random, level.cars);
  if (level.kind == Level::Kind::Stars) {
    row.runtime = -engine::Round(engine::Lerp(1, kMostStars, skill * skill));
  } else if (level.kind == Level::Kind::Distance) {
    row.runtime = -engine::Round(engine::Lerp(150, 24'000, skill * skill * skill));
  } else {
    row.runtime = level.track->CleanTime(row.car, row.engine) * engine::Lerp(1.6f, 1.0f, skill);
  }
  return row;
}

}  // namespace

const Track& Bots::RaceTrack(std::string_view id) const {
  const Track* track = tracks.Find(id).track;
  Require(track, Refusal::kNotFound, "that level is not a race");
  return *track;
}

std::vector<wire::ChampionshipObject> Bots::Opponents(const wire::GetOpponentsRequest& request) {
  const Track& track = RaceTrack(request.level);
  const float cleanTime = track.CleanTime(request.car, request.engine);
  // A track keeps its spread of times while the server runs, so that a harder category is always faster.
  RandomStream spread(seed ^ SeedOf(request.level));
  std::set<std::string> names;
  std::set<const Run*> runs;
  std::vector<wire::ChampionshipObject> opponents(request.limit);
  std::vector<std::future<std::string>> recordings;
  for (int i = 0; i < request.limit; ++i) {
    const float time = cleanTime * BandOf(request.category).At((i + spread.Float()) / request.limit);
    const Run& run = ChooseRun(track, time, random, runs);
    const std::string name = NewName(random, names);
    opponents[i] = {.id = "run-" + name,
                    .data = {.platform = "Local",
                             .finished = true,
                             .car = run.car,
                             .engine = run.engine,
                             .control = run.engine,
                             .runtime = time},
                    .user = {.id = "bot-" + name, .data = {.name = name}}};
    // Compressing is nearly all of the work.
    recordings.push_back(
        std::async(std::launch::async, Restage, std::cref(tracks), std::cref(run), time, RandomStream(random.Next())));
  }
  for (int i = 0; i < request.limit; ++i) opponents[i].data.SetBytes(recordings[i].get());
  return opponents;
}

float Bots::TargetTime(const wire::GetTimeTrialRequest& request) const {
  return RaceTrack(request.level).CleanTime(request.car, request.engine) * BandOf(request.category).At(0.5f);
}

std::vector<wire::LevelRankObject> Bots::Board(std::string_view id) const {
  const Level level = tracks.Find(id);
  if (level.kind == Level::Kind::Race) return {};
  RandomStream crowd(SeedOf(id));
  std::set<std::string> names;
  std::vector<wire::LevelRankObject> rows;
  for (int i = 0; i < kBotsPerBoard; ++i) {
    wire::LevelRankObject& row = rows.emplace_back(BoardEntry(level, crowd.Float(), crowd));
    row.name = NewName(crowd, names);
    row.user_id = "bot-" + row.name;
  }
  return rows;
}

}  // namespace local_server
