/*
 * Writes a folder of made-up drives and the index that lists them. Each run in the index gets a
 * file with positions worked out from a formula, and the file's name goes into the run before the
 * index itself is written.
 */
#include "dev/sample_rivals.h"

#include "engine/storage/files.h"
#include "engine/storage/json.h"
#include "local_server/rival_index.h"
#include "race/ghost/ghost_data.h"

namespace dev {
namespace {

GhostData Drive(int car, float runtime) {
  const float finishTime = runtime * 50 * GhostData::kClockStep;
  std::vector<GhostFrame> frames;
  // x reaches kSampleFinish when time equals finishTime, and the loop goes on for almost 1000
  // more, so the drive carries on past the finish.
  for (float time = 0; time < finishTime + 1000; time += 250) {
    const float x = kSampleFinish * time / finishTime;
    const auto at = [x](float offset) {
      return GhostFrame::State{{x + offset, 9 * std::sin((x + offset) / 40), 0}, engine::Wrap(x * offset, 360)};
    };
    frames.push_back({time, {at(0), at(-2.1f), at(2.3f)}});
  }
  return {"", 0, car, 0, 0, frames.back().timestamp / 1000, frames};
}

}  // namespace

void WriteSampleRivals(const std::filesystem::path& folder) {
  local_server::RivalIndex index{
      .weekly = {{"C1", {"Level0-0"}}}, .sprints = {{"Level0-0", {0}}}, .paints = 4, .wheels = 3};
  index.runs = {{"Level0-0", 0, 0, 60},       {"Level0-0", 0, 10, 48}, {"Level0-0", 0, 15, 49},
                {"Level0-0", 0, 19, 40},      {"Level0-0", 3, 0, 54},  {"Level0-0", 0, 0, 72, false},
                {"Level0-0", 0, 0, 82, false}};
  std::filesystem::create_directories(folder);
  for (auto& run : index.runs) {
    // The runtime names the file, so a run of 60 goes to 60.bz2, and two runs with the same
    // runtime would overwrite each other.
    run.file = engine::Format("{}.bz2", run.runtime);
    engine::WriteFile(folder / run.file, Drive(run.car, run.runtime).ToWrapped());
  }
  engine::WriteFile(folder / index.kFileName, engine::ToJson(index));
}

}  // namespace dev
