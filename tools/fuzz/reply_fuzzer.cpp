// Any text as the body of each reply of the game server, read as the game reads it: into the reply's record, then
// the recordings, times and difficulty that it carries. Refusing is fine; crashing is not, and what is accepted must
// read back unchanged from its own JSON.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/date.h"
#include "engine/core/error.h"
#include "engine/storage/crypto.h"
#include "fuzz/quiet.h"
#include "fuzz/read_back.h"
#include "race/ghost/ghost_data.h"
#include "server/difficulty_data.h"
#include "server/wire_records.h"

namespace {

void ReadRun(const wire::ChampionshipObject& run) {
  try {
    GhostData::FromWrapped(run.data.Bytes());
  } catch (const engine::Error&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::SilenceLog();
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  fuzz::ReadBack<wire::LoginResponse>(body);
  fuzz::ReadBack<wire::IdResponse>(body);
  fuzz::ReadBack<wire::ErrorResponse>(body);
  fuzz::ReadBack<wire::GetTimeTrialResponse>(body);
  fuzz::ReadBack<wire::GetLevelRanksResponse>(body);
  fuzz::ReadBack<DifficultyData>(body);
  if (const auto time = fuzz::ReadBack<wire::GetServerTimeResponse>(body)) engine::Date::Parse(time->time);
  if (const auto run = fuzz::ReadBack<wire::ChampionshipObject>(body)) ReadRun(*run);
  if (const auto opponents = fuzz::ReadBack<wire::GetOpponentsResponse>(body); opponents && opponents->opponents) {
    for (const wire::ChampionshipObject& run : *opponents->opponents) ReadRun(run);
  }
  return 0;
}
