/*
 * Loads the rival index once, checks it and groups its runs by track, then resolves level ids
 * against it. An id is a fixed name for a total, an event that points to a track, or the track's
 * own name. The results point into this object's maps and vectors, which do not change after the
 * constructor.
 */
#include "local_server/tracks.h"

#include <algorithm>

#include "engine/core/maths.h"
#include "engine/storage/files.h"
#include "engine/storage/json.h"
#include "local_server/refusal.h"
#include "server/wire_records.h"

namespace local_server {

using Run = RivalIndex::Run;

float Track::CleanTime(int car, int engine) const {
  // Clean runs come first, then the nearest car, then the lower number: for car 5 with clean runs
  // of 4 and 6, car 4 is taken.
  const auto distance = [car](const Run& run) { return std::tuple(!run.clean, std::abs(run.car - car), run.car); };
  const int recordedCar = std::ranges::min_element(runs, {}, distance)->car;
  std::map<int, float> timeByEngine;
  for (const Run& run : runs) {
    // When a car has two clean runs at one engine level, the later in the index wins.
    if (run.clean && run.car == recordedCar) timeByEngine[run.engine] = run.runtime;
  }
  auto [lowerEngine, time] = std::pair<int, float>(*timeByEngine.begin());
  for (const auto& [upperEngine, recorded] : timeByEngine) {
    // Capping by the time so far keeps a better engine from being slower. With 60 s at level 0, 50
    // at 10 and 55 at 19, level 5 gives 55 s and everything from 10 up gives 50.
    const float upperTime = std::min(time, recorded);
    if (engine <= upperEngine)
      return engine::Lerp(time, upperTime, engine::InverseLerp(lowerEngine, upperEngine, engine));
    lowerEngine = upperEngine;
    time = upperTime;
  }
  return time;
}

Tracks::Tracks(std::filesystem::path rivals) : folder(std::move(rivals)) {
  const std::filesystem::path file = folder / RivalIndex::kFileName;
  if (engine::FileExists(file)) index = engine::FromJson<RivalIndex>(engine::ReadFile(file));
  for (const Run& run : index.runs) {
    // Written as a negation so that NaN fails as well.
    if (!(run.runtime > 0))
      throw engine::Error("the rival {} is not sound: its time {} is not above 0", run.file, run.runtime);
    if (run.car < 0 || run.car >= wire::kCarCount)
      throw engine::Error("the rival {} is not sound: its car {} is not one of 0 to {}", run.file, run.car,
                          wire::kCarCount - 1);
    tracks[run.track].runs.push_back(run);
  }
  for (const auto& [name, track] : tracks) {
    // CleanTime takes the first entry of its map unchecked, which needs a clean run.
    if (std::ranges::none_of(track.runs, &Run::clean)) throw engine::Error("the track {} has no clean run", name);
  }
}

// "TimeSprint-{index}-{version}" or "WeeklyChallenge-release-{unique id}-{week}".
const RivalIndex::Event* Tracks::FindEvent(std::string_view id) const {
  constexpr std::string_view kSprint = "TimeSprint-";
  constexpr std::string_view kWeekly = "WeeklyChallenge-release-";
  const size_t dash = id.rfind('-');
  if (dash == id.npos || !engine::ParseInt(id.substr(dash + 1))) return nullptr;
  id = id.substr(0, dash);
  if (id.starts_with(kSprint)) {
    // "TimeSprint-3-12" has lost its "-12" by now and gives 3.
    const int sprint = engine::ParseInt(id.substr(kSprint.size())).value_or(-1);
    return engine::HasIndex(index.sprints, sprint) ? &index.sprints[sprint] : nullptr;
  }
  // A clock set far back gives a negative week.
  if (id.ends_with('-')) id.remove_suffix(1);
  if (!id.starts_with(kWeekly)) return nullptr;
  // "WeeklyChallenge-release-7--2" arrives here with the key "7".
  const auto found = index.weekly.find(std::string(id.substr(kWeekly.size())));
  return found == index.weekly.end() ? nullptr : &found->second;
}

Level Tracks::Find(std::string_view id) const {
  if (id == "career-release") return {Level::Kind::Stars};
  if (id == "adventure-release") return {Level::Kind::Distance};
  const RivalIndex::Event* event = FindEvent(id);
  const auto track = tracks.find(event ? event->track : id);
  // An event whose track has no recorded runs is refused as well.
  Require(track != tracks.end(), Refusal::kNotFound, "unknown track");
  return event ? Level{Level::Kind::Event, &track->second, event->cars} : Level{Level::Kind::Race, &track->second};
}

std::string Tracks::Recording(const Run& run) const { return engine::ReadFile(folder / run.file); }

}  // namespace local_server
